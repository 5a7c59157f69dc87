/*
 * Flies projectiles through real frames and checks whom they hurt, burn or freeze on arrival.
 * Launch copies a template and sets the target point and damage; the test then gives the copy its
 * side, through PlayerSide or through a shooter passed to SetController, before Land runs frames
 * until it is gone. Arrows and fire bolts affect one enemy that they touch, while bombs and frost
 * missiles burst at their target point and can affect several.
 */
#include <gtest/gtest.h>

#include "battle/BattleAudioSystem.h"
#include "battle/BombProjectile.h"
#include "battle/FireProjectile.h"
#include "battle/FrostMissile.h"
#include "battle/Projectile.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ResourceStore.h"
#include "shell/GamePool.h"
#include "support/FightFixture.h"

namespace ostrel {
namespace {

using test::FightTest;

class ProjectileTest : public FightTest {
protected:
    /// A projectile of template `path` launched from `from` at `to`, as a shot makes it.
    template <class T>
    T* Launch(const std::string& path, const glm::vec3& from, const glm::vec3& to, float damage) {
        // The target point and damage are set on the copy, so the loaded template keeps its own
        // values for later launches.
        T* copy = Instantiate(Resources::Load<T>(path), from, glm::quat(1, 0, 0, 0));
        copy->SetTargetPos(to);
        copy->Damage = damage;
        return copy;
    }
    /// Runs frames until `projectile` has gone (at most two seconds).
    template <class T> void Land(T* projectile) {
        // The Ref turns false once the projectile is destroyed, which ends the loop. The raw
        // pointer gives no such sign and must not be used after landing.
        Ref<T> flying = projectile;
        for (int i = 0; flying && i < 120; ++i)
            world.StepFrames(1);
        EXPECT_FALSE(flying) << "still flying";
    }
};

TEST_F(ProjectileTest, AnArrowHitsTheFirstEnemyOnItsWayAndPassesAllies) {
    UnitController* ally = Place(UnitType::Gloom, true, {0, 0, 2});
    UnitController* crossing = Place(UnitType::Gloom, false, {0, 0, 4});
    UnitController* aimedAt = Place(UnitType::Gloom, false, {0, 0, 7});
    // All three units stand along the flight path, so the arrow passes the ally at z 2 before it
    // meets the enemy at z 4. That enemy stops it, with 100 - 15 = 85 health left, and the one it
    // was aimed at is never reached.
    Projectile* arrow = Launch<Projectile>("templates/projectiles/Arrow", {0, 1, 0}, {0, 0, 7}, 15);
    arrow->PlayerSide = true;
    Land(arrow);
    EXPECT_FLOAT_EQ(ally->Health(), 100);
    EXPECT_FLOAT_EQ(crossing->Health(), 85);
    EXPECT_FLOAT_EQ(aimedAt->Health(), 100);
    EXPECT_EQ(InUse("ArrowHit"), 1);
}

TEST_F(ProjectileTest, TwoEnemiesTouchedInOneStepTakeOneHit) {
    UnitController* left = Place(UnitType::Gloom, false, {-0.1f, 0, 3});
    UnitController* right = Place(UnitType::Gloom, false, {0.1f, 0, 3});
    Projectile* arrow = Launch<Projectile>("templates/projectiles/Arrow", {0, 1, 0}, {0, 0, 6}, 15);
    arrow->PlayerSide = true;
    arrow->HitPS = "  ";
    Land(arrow);
    // The sum leaves open which of the two was struck: 200 - 15 = 185 fits one hit, while two
    // would give 170.
    EXPECT_FLOAT_EQ(left->Health() + right->Health(), 185);
    EXPECT_EQ(InUse("ArrowHit"), 0) << "a blank hit effect shows nothing";
}

TEST_F(ProjectileTest, AFireBoltFliesLevelAndAddsABurn) {
    UnitController* enemy = Place(UnitType::Gloom, false, {0, 0, 4});
    // This burn of 1 a second for 10 s outlasts the whole test, so it shows whether the bolt's
    // burn replaces an older one or is added to it.
    enemy->SetOnFire(1, 10);
    FireProjectile* bolt = Launch<FireProjectile>("templates/projectiles/FireBolt", {0, 1, 0}, {0, 0, 4}, 6);
    bolt->PlayerSide = true;
    bolt->Duration = 3;
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(bolt->transform()->position().y, 1) << "no arc";
    Land(bolt);
    EXPECT_EQ(enemy->BurningCount(), 2);
    EXPECT_EQ(InUse("SmallExplosionFire"), 1);
    // The older burn has not ticked yet at this point, so any loss here would come from the bolt
    // itself.
    EXPECT_FLOAT_EQ(enemy->Health(), 100) << "no direct damage";
    // In these 3 s each burn ticks three times, for 6 and for 1: 100 - 18 - 3 = 79.
    world.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(enemy->Health(), 100 - 3 * 6 - 3 * 1);
}

TEST_F(ProjectileTest, ABombHurtsTheEnemiesAroundThePointAndSparesAlliesAndTheShooter) {
    // Radius 1 around (0, 0, 5); bodies are capsules of radius 0.4 from 0.4 to 1.2 m up.
    struct Case {
        // The axis of a capsule starts 0.4 up, so the body at z 6.3 is sqrt(1.3 * 1.3 + 0.4 *
        // 0.4), about 1.36, from the point. That is within 1 + 0.4 = 1.4, and it is hurt; the body
        // at z 3.3 is about 1.75 away and is not.
        glm::vec3 position;
        bool player;
        bool hurt;
    } cases[] = {{{0, 0, 5}, false, true},     {{0.9f, 0, 5}, false, true},  {{0, 0, 6.3f}, false, true},
                 {{1.8f, 0, 5}, false, false}, {{0, 0, 3.3f}, false, false}, {{0, 0, 5}, true, false}};
    // The shooter stands on the target point itself, so distance cannot be what spares it.
    UnitController* shooter = Place(UnitType::Bomber, true, {0, 0, 5});
    std::vector<UnitController*> units;
    for (const Case& c : cases)
        units.push_back(Place(UnitType::Gloom, c.player, c.position));
    BombProjectile* bomb = Launch<BombProjectile>("templates/projectiles/Bomb", {0, 1, 0}, {0, 0, 5}, 20);
    // The bomb gets its side from the shooter, so this has to come before it lands.
    bomb->SetController(shooter);
    Land(bomb);
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_FLOAT_EQ(units[i]->Health(), cases[i].hurt ? 80 : 100) << i;
    EXPECT_FLOAT_EQ(shooter->Health(), 100);
    EXPECT_EQ(InUse("BombExplosion"), 1);
    EXPECT_EQ(BattleAudioSystem::Instance()->PlayingClips().size(), 1u);
}

TEST_F(ProjectileTest, ABombExplodesAtThePointsOwnHeightAndCountsThirtyColliders) {
    UnitController* shooter = Place(UnitType::Bomber, true, {0, 0, 0});
    // Stands straight below the blast. Its body ends 1.6 m up, and a blast of radius 1 at height 3
    // reaches down only to 2 m.
    UnitController* below = Place(UnitType::Gloom, false, {0, 0, 5});
    std::vector<UnitController*> crowd = PlaceSquad(UnitType::Gloom, false, 8, {0, 3, 5});
    for (UnitController* u : PlaceSquad(UnitType::Gloom, false, 8, {0, 3, 5}))
        crowd.push_back(u);
    for (UnitController* u : PlaceSquad(UnitType::Gloom, false, 8, {0, 3, 5}))
        crowd.push_back(u);
    for (UnitController* u : PlaceSquad(UnitType::Gloom, false, 8, {0, 3, 5}))
        crowd.push_back(u);
    // More than thirty enemies must stand at the point, or the limit would not show in the count.
    ASSERT_EQ(crowd.size(), 36u);
    BombProjectile* bomb = Launch<BombProjectile>("templates/projectiles/Bomb", {0, 1, 0}, {0, 3, 5}, 20);
    bomb->SetController(shooter);
    Land(bomb);
    int hurt = 0;
    for (UnitController* u : crowd)
        hurt += u->Health() < 100 ? 1 : 0;
    EXPECT_EQ(hurt, 30);
    EXPECT_FLOAT_EQ(below->Health(), 100) << "the flight ended at height 0, the blast is 3 m up";
}

TEST_F(ProjectileTest, AFrostMissileFreezesWhatItHitsEvenWhatItKills) {
    UnitController* shooter = Place(UnitType::IceMage, true, {0, 0, 0});
    UnitController* sturdy = Place(UnitType::Gloom, false, {0, 0, 5});
    UnitController* weak = Place(UnitType::Gloom, false, {0.5f, 0, 5});
    // Leaves 5 health, less than the missile's damage of 10, so the blast kills this unit and only
    // wounds the other.
    weak->ReceiveDamage(95);
    FrostMissile* missile = Launch<FrostMissile>("templates/projectiles/Frost", {0, 1, 0}, {0, 0, 5}, 10);
    missile->FreezeTime = 1.5f;
    missile->SetController(shooter);
    Ref<UnitController> killed = weak;
    Land(missile);
    EXPECT_FALSE(killed) << "killed by the blast";
    EXPECT_TRUE(sturdy->IsFrozen());
    EXPECT_FLOAT_EQ(sturdy->Health(), 90);
    EXPECT_EQ(InUse("FrozenObject"), 1) << "the dead unit's ice went with it";
    // 1.45 s and then 0.1 s more lie on either side of the freeze time of 1.5 s.
    world.StepSeconds(1.45);
    EXPECT_TRUE(sturdy->IsFrozen());
    world.StepSeconds(0.1);
    EXPECT_FALSE(sturdy->IsFrozen());
}

TEST_F(ProjectileTest, AnExplosionKeepsItsShootersSideAndSoundsAfterTheShooterDied) {
    UnitController* shooter = Place(UnitType::Bomber, false, {0, 0, 8});
    UnitController* player = Place(UnitType::Gloom, true, {0, 0, 1});
    UnitController* enemy = Place(UnitType::Gloom, false, {0.3f, 0, 1});
    BombProjectile* bomb = Launch<BombProjectile>("templates/projectiles/Bomb", {0, 1, 8}, {0, 0, 1}, 20);
    bomb->SetController(shooter);
    FrostMissile* missile = Launch<FrostMissile>("templates/projectiles/Frost", {0, 1, 8}, {0, 0, 1}, 5);
    missile->SetController(shooter);
    Ref<UnitController> gone = shooter;
    // The shooter is destroyed within one frame, while both projectiles are still in the air, so
    // on landing neither can ask it for its side.
    shooter->ReceiveDamage(1000);
    world.StepFrames(1);
    ASSERT_FALSE(gone);
    Land(bomb);
    // 20 from the bomb and 5 from the missile. Only the bomb is waited for, but the missile was
    // launched with it over the same path and has landed by then too.
    EXPECT_FLOAT_EQ(player->Health(), 75);
    EXPECT_FLOAT_EQ(enemy->Health(), 100);
    EXPECT_TRUE(player->IsFrozen());
    EXPECT_FALSE(BattleAudioSystem::Instance()->PlayingClips().empty());
}

} // namespace
} // namespace ostrel

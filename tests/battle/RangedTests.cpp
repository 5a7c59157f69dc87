/*
 * Checks ranged units by calling their animation hooks directly and inspecting the projectiles
 * that appear in the world. Shooter builds a player-side unit and an enemy, Flying then finds what
 * was launched, and the fixture's world steps the frames. One test activates its units instead, to
 * watch the timing of their attacks.
 */
#include <gtest/gtest.h>

#include "battle/BasicArcherUnit.h"
#include "battle/BattleAudioSystem.h"
#include "battle/FireProjectile.h"
#include "battle/FrostMissile.h"
#include "battle/Projectile.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "support/FightFixture.h"

namespace ostrel {
namespace {

using test::FightTest;

class RangedTest : public FightTest {
protected:
    /// A shooter of `kind` at the origin aiming at an enemy Gloom at `targetAt` (not activated, so only
    /// the test's own calls shoot).
    BasicArcherUnit* Shooter(UnitType kind, const glm::vec3& targetAt) {
        UnitController* unit = Place(kind, true, {0, 0, 0});
        // Kept in the fixture so a test can move or hurt the enemy after aiming. A second Shooter
        // call puts a new enemy here and leaves the earlier one in the world.
        target = Place(UnitType::Gloom, false, targetAt);
        auto* shooter = unit->GetComponent<BasicArcherUnit>();
        shooter->ChangeTarget(target);
        return shooter;
    }
    template <class T> std::vector<T*> Flying() { return world.engine().FindObjectsOfType<T>(); }

    UnitController* target = nullptr;
};

TEST_F(RangedTest, AnArrowFliesToWhereTheTargetStoodAndLandsBelowIt) {
    BasicArcherUnit* archer = Shooter(UnitType::Archer, {0, 2, 5});
    archer->AnimSpawnProjectile();
    ASSERT_EQ(Flying<Projectile>().size(), 1u);
    Projectile* arrow = Flying<Projectile>().front();
    EXPECT_EQ(arrow->TargetPos(), glm::vec3(0, 2, 5));
    EXPECT_EQ(arrow->transform()->position(), glm::vec3(0, 1, 0)) << "made at the spawn point";
    EXPECT_TRUE(arrow->PlayerSide);
    EXPECT_FLOAT_EQ(arrow->Damage, 10);
    EXPECT_EQ(BattleAudioSystem::Instance()->PlayingClips().size(), 1u);

    target->transform()->SetPosition({4, 0, 5}); // walks away
    // The loop needs a Ref because it turns false once the projectile is destroyed, while the raw
    // pointer would dangle.
    Ref<Projectile> flying = arrow;
    glm::vec3 last{0};
    int frames = 0;
    while (flying && frames < 120) {
        last = flying->transform()->position();
        world.StepFrames(1);
        ++frames;
    }
    // At 60 frames a second, 42 frames make 0.7 s. The loop's limit of 120 only stops a projectile
    // that never ends.
    EXPECT_EQ(frames, 42) << "0.7 s of flight, then gone";
    EXPECT_NEAR(last.z, 5, 0.15);
    EXPECT_LT(last.y, 0.2f) << "the arc ends at height 0, not at the point's height";
    EXPECT_FLOAT_EQ(target->Health(), 100) << "missed";
}

TEST_F(RangedTest, TwoShootersStartingTogetherShootAtDifferentMoments) {
    UnitController* first = Place(UnitType::Archer, true, {0, 0, 0});
    UnitController* second = Place(UnitType::Archer, true, {1, 0, 0});
    Place(UnitType::Gloom, false, {0, 0, 4});
    first->Activate();
    second->Activate();
    world.StepSeconds(0.5);
    ASSERT_EQ(first->UnitState, UnitState::Attacking);
    ASSERT_EQ(second->UnitState, UnitState::Attacking);
    double a = first->GetComponent<Animator>()->normalizedTime();
    double b = second->GetComponent<Animator>()->normalizedTime();
    // Equal times would mean both units shoot in step.
    EXPECT_NE(a, b);
    for (double t : {a, b}) {
        EXPECT_GE(t, 0.0);
        // A start offset of at most 0.2 of the clip, plus one frame of 1/60 and a little slack for
        // rounding.
        EXPECT_LE(t, 0.2 + 1.0 / 60 + 1e-6);
    }
}

// The projectile's template is the one place of the burn and freeze times (the fixture's say 7 and 9).
TEST_F(RangedTest, FireBurnsAndFrostFreezesAsLongAsTheirTemplatesSay) {
    Shooter(UnitType::FireMage, {0, 1, 5})->AnimFireProjectile();
    ASSERT_EQ(Flying<FireProjectile>().size(), 1u);
    EXPECT_FLOAT_EQ(Flying<FireProjectile>().front()->Duration, 7);
    EXPECT_FLOAT_EQ(Flying<FireProjectile>().front()->Damage, 10);
    // The fire mage and its projectile are still in the world, so the count below holds only
    // because it looks for FrostMissile alone.
    Shooter(UnitType::IceMage, {0, 1, 5})->AnimFrostProjectile();
    ASSERT_EQ(Flying<FrostMissile>().size(), 1u);
    EXPECT_FLOAT_EQ(Flying<FrostMissile>().front()->FreezeTime, 9);
    EXPECT_TRUE(Flying<FrostMissile>().front()->Shooter().playerSide);
}

TEST_F(RangedTest, NoShotAtATargetThatHasDiedThisFrame) {
    BasicArcherUnit* archer = Shooter(UnitType::Archer, {0, 0, 5});
    // Far more than the 100 health a Gloom has, so it dies before either hook runs and no frame
    // passes in between.
    target->ReceiveDamage(1000);
    archer->AnimSpawnProjectile();
    archer->AnimSpawnBombProjectile();
    EXPECT_TRUE(Flying<Projectile>().empty());
    EXPECT_TRUE(BattleAudioSystem::Instance()->PlayingClips().empty()) << "and no sound";
    EXPECT_EQ(archer->Target(), target) << "no new target sought";
}

} // namespace
} // namespace ostrel

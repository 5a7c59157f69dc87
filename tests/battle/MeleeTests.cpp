/*
 * Checks how a melee unit picks and keeps its target, when it moves or attacks, and whom its
 * strikes hurt. Most tests place units on both sides, call Activate and advance game time with
 * StepTo, so that decision steps and animation events come about as in play. Where the exact
 * moment matters, they call AnimOnHit or AnimOnGuardHit directly. Decision steps come half a
 * second apart, which is why many of the times lie just past 0.5 s or 1 s.
 */
#include <gtest/gtest.h>

#include "battle/BasicMeleeUnit.h"
#include "battle/BattleAudioSystem.h"
#include "platform/core/Time.h"
#include "shell/GamePool.h"
#include "support/FightFixture.h"

namespace ostrel {
namespace {

using test::FightTest;

class MeleeTest : public FightTest {
protected:
    static BasicMeleeUnit* Melee(UnitController* unit) { return unit->GetComponent<BasicMeleeUnit>(); }
    /// Runs frames until the game time reaches `t`.
    void StepTo(double t) { world.StepSeconds(t - Time::timeAsDouble()); }
};

TEST_F(MeleeTest, RangeIsASquaredDistanceWithStrictThresholds) {
    // Range 4: strikes within 2 units; at exactly 2 a unit keeps doing what it did.
    struct Case {
        // A second distance of 2.0 squares to 4, neither below nor above the range. A unit that
        // began at 1.0 (squared 1) therefore stays Attacking, while one that began at 2.0 stays in
        // the Moving state that Activate gave it.
        float firstDistance, secondDistance;
        UnitState first, second;
    } cases[] = {
        {1.9f, 1.9f, UnitState::Attacking, UnitState::Attacking},
        {2.1f, 2.1f, UnitState::Moving, UnitState::Moving},
        {2.0f, 2.0f, UnitState::Moving, UnitState::Moving},
        {1.0f, 2.0f, UnitState::Attacking, UnitState::Attacking},
        {1.0f, 2.1f, UnitState::Attacking, UnitState::Moving},
        {2.1f, 1.9f, UnitState::Moving, UnitState::Attacking},
    };
    for (const Case& c : cases) {
        // Removes the units of the previous case; the frame lets their destruction finish, so none
        // of them can be picked as a target in this one.
        References::ClearUnits();
        world.StepFrames(1);
        UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
        UnitController* enemy = Place(UnitType::Gloom, false, {0, 0, c.firstDistance});
        unit->Activate();
        EXPECT_EQ(unit->UnitState, UnitState::Moving);
        // Game time runs on from case to case, so both decision steps are timed from this case's
        // own activation.
        double start = Time::timeAsDouble();
        StepTo(start + 0.51);
        EXPECT_EQ(unit->UnitState, c.first) << c.firstDistance;
        enemy->transform()->SetPosition({0, 0, c.secondDistance});
        StepTo(start + 1.02);
        EXPECT_EQ(unit->UnitState, c.second) << c.firstDistance << " then " << c.secondDistance;
    }
}

TEST_F(MeleeTest, NoDecisionStepBeforeHalfASecondOfGameTime) {
    UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
    Place(UnitType::Gloom, false, {0, 0, 1});
    unit->Activate();
    // 0.47 s is 28.2 frames of 1/60 s, which rounds up to 29 and ends at about 0.483 s, still
    // short of the step at 0.5 s.
    StepTo(0.47); // the last frame ends at 29/60 s
    EXPECT_EQ(unit->UnitState, UnitState::Moving);
    StepTo(0.51);
    EXPECT_EQ(unit->UnitState, UnitState::Attacking);
}

TEST_F(MeleeTest, StrikesFollowTheAttackAnimationAndStopWhileFrozen) {
    UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
    UnitController* enemy = Place(UnitType::Gloom, false, {0, 0, 1});
    unit->Activate();
    StepTo(0.51); // attacking from here; the loop of 1 s strikes at its middle
    // With the loop starting near 0.5, its middle falls near 1.0 and 2.0, so both strikes are in:
    // 100 - 2 * 10 = 80.
    StepTo(2.05);
    EXPECT_FLOAT_EQ(enemy->Health(), 80) << "two strikes of 10";
    // The freeze lasts until about 3.55 and catches the loop just after its strike at 2.0. The
    // remaining 0.95 s or so runs after the thaw, which puts the third strike near 4.5.
    unit->Freeze(1.5f);
    StepTo(3.5);
    EXPECT_FLOAT_EQ(enemy->Health(), 80) << "a frozen unit does not strike";
    EXPECT_EQ(unit->UnitState, UnitState::Attacking) << "and keeps its state";
    StepTo(4.6);
    EXPECT_FLOAT_EQ(enemy->Health(), 70) << "the animation goes on where it stopped";
}

TEST_F(MeleeTest, ATargetThatDiedIsNotStruckAndTheClosestLivingEnemyTakesOver) {
    UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
    UnitController* first = Place(UnitType::Gloom, false, {0, 0, 1});
    UnitController* second = Place(UnitType::Gloom, false, {0, 0, 3});
    unit->Activate();
    ASSERT_EQ(Melee(unit)->Target(), first);
    first->ReceiveDamage(1000);
    ASSERT_EQ(first->UnitState, UnitState::Dead);
    Melee(unit)->AnimOnHit(); // same frame: the dead target still exists
    EXPECT_EQ(Melee(unit)->Target(), second);
    EXPECT_FLOAT_EQ(second->Health(), 100) << "no strike";
    EXPECT_TRUE(BattleAudioSystem::Instance()->PlayingClips().empty()) << "and no sound";
    EXPECT_EQ(unit->UnitState, UnitState::Moving) << "and no change of state";
    // No frame has run, so `second` is still 3 units away, beyond the reach of 2. The strike lands
    // all the same: it does not measure the distance again.
    Melee(unit)->AnimOnHit();
    EXPECT_FLOAT_EQ(second->Health(), 90);
}

TEST_F(MeleeTest, AnEnemyThatBumpsIntoAWalkingUnitBecomesItsTarget) {
    UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
    UnitController* target = Place(UnitType::Gloom, false, {0, 0, 3});
    UnitController* bumper = Place(UnitType::Gloom, false, {6, 0, 0});
    unit->Activate();
    world.StepFrames(2);
    ASSERT_EQ(Melee(unit)->Target(), target);
    // About 0.76 from where the unit started, close enough for the two bodies to touch.
    bumper->transform()->SetPosition({0.75f, 0, -0.1f});
    world.StepFrames(1);
    EXPECT_EQ(Melee(unit)->Target(), bumper);
    EXPECT_EQ(unit->UnitState, UnitState::Moving) << "nothing else changes until the next decision step";

    // An attacking unit ignores contacts.
    bumper->transform()->SetPosition({0, 0, 1.5f});
    // At roughly 1.5 units the squared distance is about 2.25, under the range of 4, so the
    // decision step at 0.5 s starts the attack on the bumper.
    StepTo(0.55);
    ASSERT_EQ(unit->UnitState, UnitState::Attacking);
    target->transform()->SetPosition({-0.7f, 0, 0.2f});
    world.StepFrames(1);
    EXPECT_EQ(Melee(unit)->Target(), bumper);
}

TEST_F(MeleeTest, TheUnitFacesItsTargetAtOnceIgnoringHeight) {
    UnitController* unit = Place(UnitType::Infantry, true, {0, 0, 0});
    Place(UnitType::Gloom, false, {3, 2, 3});
    unit->Activate();
    world.StepFrames(1);
    // The offset (3, 2, 3) without its height is (3, 0, 3), which normalises to (0.7071, 0,
    // 0.7071).
    glm::vec3 forward = unit->transform()->forward();
    EXPECT_NEAR(forward.x, 0.7071f, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(forward.z, 0.7071f, 1e-4);
}

TEST_F(MeleeTest, TheAreaStrikeHurtsEnemiesJustAheadOnly) {
    // The strike's centre is one unit ahead of the guard's feet; bodies are capsules of radius 0.4.
    struct Case {
        // What counts is the distance from the strike's centre at (0, 0, 1). The enemy at (0.8, 0,
        // 1.3) is about 0.85 away and is hurt; the one at z 2.3 is 1.3 away and is not. The last
        // row puts an ally right on the centre, where only its side spares it.
        glm::vec3 position;
        bool player;
        bool hurt;
    } cases[] = {
        {{0, 0, 1}, false, true},     {{0.8f, 0, 1.3f}, false, true}, {{0, 0, 1.9f}, false, true},
        {{0, 0, 2.3f}, false, false}, {{-1.4f, 0, 1}, false, false},  {{0, 0, -1}, false, false},
        {{0, 0, 1}, true, false},
    };
    // Nobody here is activated, so the direct call below is the only strike.
    UnitController* guard = Place(UnitType::Guard, true, {0, 0, 0});
    std::vector<UnitController*> units;
    for (const Case& c : cases)
        units.push_back(Place(UnitType::Gloom, c.player, c.position));
    world.StepFrames(1);
    BasicMeleeUnit* strike = Melee(guard);
    strike->AnimOnGuardHit();
    for (size_t i = 0; i < units.size(); ++i)
        EXPECT_FLOAT_EQ(units[i]->Health(), cases[i].hurt ? 90 : 100) << "unit " << i;
    EXPECT_FLOAT_EQ(guard->Health(), 100) << "never the striker";
}

TEST_F(MeleeTest, TheAreaStrikeCountsTenCollidersAndSoundsEvenWhenItHitsNobody) {
    UnitController* guard = Place(UnitType::Guard, true, {0, 0, 0});
    guard->GetComponent<BasicMeleeUnit>()->AnimOnGuardHit();
    EXPECT_EQ(BattleAudioSystem::Instance()->PlayingClips().size(), 1u) << "a sound with nobody hit";
    int shown = 0;
    // Copies still marked ready are not in use, so the count covers only what this strike has
    // shown.
    for (const PoolObject& record : *GamePool::Instance()->CopiesOf("GuardSlash")) {
        if (record.ready) continue;
        ++shown;
        EXPECT_EQ(record.gob->transform()->position(), glm::vec3(0, 1, 0));
        EXPECT_NEAR(record.gob->transform()->eulerAngles().x, 90, 1e-3);
    }
    EXPECT_EQ(shown, 1);

    std::vector<UnitController*> crowd = PlaceSquad(UnitType::Gloom, false, 8, {0, 0, 1});
    for (UnitController* u : PlaceSquad(UnitType::Gloom, false, 8, {0, 0, 1}))
        crowd.push_back(u);
    // The two squads bring 18 enemies to the strike's centre, so it is the limit of ten that sets
    // the count and not the size of the crowd.
    guard->GetComponent<BasicMeleeUnit>()->AnimOnGuardHit();
    int hurt = 0;
    for (UnitController* u : crowd)
        hurt += u->Health() < 100 ? 1 : 0;
    EXPECT_EQ(hurt, 10);
}

} // namespace
} // namespace ostrel

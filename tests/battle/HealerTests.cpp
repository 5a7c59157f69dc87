/*
 * Drives one healer through real game frames and checks whom it picks, when it starts to heal and
 * when its healing pauses. SetUp places the healer on the player's side at the origin without
 * activating it, so each test can arrange allies and wounds first, then call Activate and move the
 * clock on.
 */
#include <gtest/gtest.h>

#include "battle/PriestMageUnit.h"
#include "platform/core/Time.h"
#include "shell/GamePool.h"
#include "support/FightFixture.h"

namespace ostrel {
namespace {

using test::FightTest;

class HealerTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        priest = Place(UnitType::PriestMage, true, {0, 0, 0});
        healer = priest->GetComponent<PriestMageUnit>();
    }
    // Takes an absolute game time and runs only what is left to it: StepTo(1.51) after StepTo(1.1)
    // adds about 0.41 s.
    void StepTo(double t) { world.StepSeconds(t - Time::timeAsDouble()); }

    UnitController* priest = nullptr;
    PriestMageUnit* healer = nullptr;
};

TEST_F(HealerTest, AHealerWaitsIdleUntilAnAllyIsHurt) {
    UnitController* ally = Place(UnitType::Gloom, true, {0, 0, 5});
    healer->Activate();
    StepTo(1.1);
    EXPECT_EQ(priest->UnitState, UnitState::Idle);
    EXPECT_EQ(healer->Target(), nullptr);
    ally->ReceiveDamage(30);
    EXPECT_EQ(priest->UnitState, UnitState::Idle) << "until the next decision step";
    StepTo(1.51);
    EXPECT_EQ(healer->Target(), ally);
    EXPECT_EQ(priest->UnitState, UnitState::Moving);
    ally->transform()->SetPosition({0, 0, 1});
    StepTo(2.02);
    EXPECT_EQ(priest->UnitState, UnitState::Attacking);
    // The hit of 30 left 70, so 80 means exactly one heal of 10 since the attack state began near
    // 2.0.
    StepTo(2.6); // one heal, half way through the loop
    EXPECT_FLOAT_EQ(ally->Health(), 80);
    EXPECT_EQ(InUse("HealBurst"), 1);
}

TEST_F(HealerTest, AHealerNeverTakesAnEnemyOrItself) {
    UnitController* enemy = Place(UnitType::Gloom, false, {0, 0, 1});
    enemy->ReceiveDamage(50);
    // The healer is wounded too, so the null target below cannot come from a lack of wounded
    // units.
    priest->ReceiveDamage(50);
    healer->Activate();
    StepTo(1.1);
    EXPECT_EQ(healer->Target(), nullptr);
    EXPECT_EQ(priest->UnitState, UnitState::Idle);
    // Not by contact either.
    enemy->transform()->SetPosition({4, 0, 4});
    world.StepFrames(1);
    enemy->transform()->SetPosition({0.5f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(healer->Target(), nullptr);
    UnitController* hurt = Place(UnitType::Gloom, true, {3, 0, 3});
    hurt->ReceiveDamage(10);
    hurt->transform()->SetPosition({0, 0, -0.6f});
    world.StepFrames(1);
    EXPECT_EQ(healer->Target(), hurt) << "a wounded ally that touches the healer wakes it";
    EXPECT_EQ(priest->UnitState, UnitState::Moving);
}

TEST_F(HealerTest, AHealerStaysWithItsTargetAfterFullHealthUntilItDies) {
    UnitController* first = Place(UnitType::Gloom, true, {0, 0, 1});
    UnitController* second = Place(UnitType::Gloom, true, {0, 0, -1.5f});
    first->ReceiveDamage(5);
    healer->Activate();
    // Activate picks the target at once, without waiting for a decision step; `second` is still
    // unhurt then.
    ASSERT_EQ(healer->Target(), first);
    second->ReceiveDamage(40);
    StepTo(3.1);
    EXPECT_FLOAT_EQ(first->Health(), 100);
    EXPECT_EQ(healer->Target(), first) << "no gain, but the same target";
    EXPECT_FLOAT_EQ(second->Health(), 60);
    first->ReceiveDamage(1000);
    healer->AnimOnHit();
    EXPECT_EQ(healer->Target(), second);
    EXPECT_FLOAT_EQ(second->Health(), 60) << "the heal that found its target dead heals nobody";
}

TEST_F(HealerTest, HealsStopWhileTheHealerIsFrozen) {
    UnitController* ally = Place(UnitType::Gloom, true, {0, 0, 1});
    ally->ReceiveDamage(60);
    healer->Activate();
    StepTo(0.51);
    ASSERT_EQ(priest->UnitState, UnitState::Attacking);
    // Frozen from about 0.51 to 2.01, before the first heal. Health stays at 100 - 60 = 40 until
    // the thaw, and one heal fits in before 3.1.
    priest->Freeze(1.5f);
    StepTo(1.9);
    EXPECT_FLOAT_EQ(ally->Health(), 40);
    StepTo(3.1);
    EXPECT_FLOAT_EQ(ally->Health(), 50);
}

} // namespace
} // namespace ostrel

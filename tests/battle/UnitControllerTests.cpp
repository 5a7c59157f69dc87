#include <gtest/gtest.h>

#include "battle/GameFixture.h"
#include "battle/StatVariable.h"
#include "persistence/Storage.h"

namespace ostrel {
namespace {

using test::GameTest;

TEST(StatVariable, LevelsAreClampedIntoTheTable) {
    StatVariable stat;
    stat.Values = {10, 20, 30};
    struct Case {
        int level;
        float value;
    } cases[] = {{-1, 10}, {0, 10}, {1, 20}, {2, 30}, {7, 30}};
    for (const Case& c : cases) EXPECT_EQ(stat.GetValue(c.level), c.value) << c.level;
}

class UnitControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        ASSERT_TRUE(world.LoadScene("Battle"));
        battlefield().SetEnabled(false);
    }
    UnitController* Unit(bool player) {
        return board(player).SpawnSquad(UnitType::Gloom, 0, nullptr, false)->Units().front();
    }
};

TEST_F(UnitControllerTest, DamageToZeroKillsAndTheNegativeHealthIsReported) {
    UnitController* unit = Unit(false);
    std::vector<float> reported;
    unit->HealthChangedEvent.Add([&] { reported.push_back(unit->Health()); });
    unit->ReceiveDamage(60);
    EXPECT_EQ(unit->UnitState, UnitState::Idle);
    unit->ReceiveDamage(40);
    EXPECT_EQ(unit->UnitState, UnitState::Dead) << "exactly 0 kills";
    unit->ReceiveDamage(40);
    EXPECT_EQ(reported, (std::vector<float>{40, 0})) << "a dead unit takes no more damage";
    UnitController* other = Unit(false);
    other->ReceiveDamage(150);
    EXPECT_FLOAT_EQ(other->Health(), -50);
}

TEST_F(UnitControllerTest, AnEnemyPaysItsKillMoneyAtOnceAndAPlayerUnitNothing) {
    Unit(false)->Die();
    EXPECT_EQ(Storage::Money.Value(), 10);
    Unit(true)->Die();
    EXPECT_EQ(Storage::Money.Value(), 10);
}

TEST_F(UnitControllerTest, HealingToTheMaximumReportsTwiceAndStopsThere) {
    UnitController* unit = Unit(true);
    unit->ReceiveDamage(30);
    int reports = 0;
    unit->HealthChangedEvent.Add([&] { ++reports; });
    unit->Heal(30);
    EXPECT_EQ(reports, 2);
    EXPECT_FLOAT_EQ(unit->Health(), 100);
    unit->Heal(5);
    EXPECT_FLOAT_EQ(unit->Health(), 100);
    unit->Die();
    unit->Heal(5);
    EXPECT_EQ(reports, 4);
}

TEST_F(UnitControllerTest, ADeadUnitIsNeitherActivatedNorStopped) {
    UnitController* unit = Unit(true);
    unit->Die();
    unit->Activate();
    EXPECT_TRUE(world.Logged("warning: Trying to activate dead unit!"));
    world.ClearLog();
    unit->StopFight(true);
    EXPECT_EQ(unit->UnitState, UnitState::Dead);
}

TEST_F(UnitControllerTest, BurnsStackOneTickASecond) {
    UnitController* unit = Unit(false);
    unit->SetOnFire(5, 3);
    world.StepSeconds(1.0);
    unit->SetOnFire(5, 3);
    EXPECT_EQ(unit->BurningCount(), 2);
    world.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(unit->Health(), 100 - 6 * 5);
    EXPECT_EQ(unit->BurningCount(), 0);
    unit->SetOnFire(5, 0);
    EXPECT_EQ(unit->BurningCount(), 0) << "a burn of no duration ends at once";
}

TEST_F(UnitControllerTest, ANewFreezeStartsAgainFromNow) {
    UnitController* unit = Unit(false);
    unit->Freeze(2);
    world.StepSeconds(1.0);
    unit->Freeze(1.5f);
    world.StepSeconds(1.4);
    EXPECT_TRUE(unit->IsFrozen());
    world.StepSeconds(0.15);
    EXPECT_FALSE(unit->IsFrozen());
}

} // namespace
} // namespace ostrel

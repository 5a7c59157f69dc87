/*
 * Checks how an enemy army is built for a battlefield level. The level sets a budget of level + 1,
 * the range of squad levels and the pool of kinds, and squads are drawn until the budget or the
 * free slots run out. Certain levels use a fixed army instead. The tests choose unit powers and
 * slot counts to force one rule at a time, then compare the board as text of the form "slot:kind
 * level".
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "persistence/Storage.h"
#include "platform/core/Random.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameContentOptions;
using test::GameTest;

// The enemy powers the shipped content gives: what the balance was made with.
std::map<UnitType, int> ShippedPowers() {
    return {{UnitType::Gloom, 1},        {UnitType::Ghost, 1},     {UnitType::VampireBat, 2},
            {UnitType::Phantom, 2},      {UnitType::DogBowwow, 3}, {UnitType::Toadstool, 3},
            {UnitType::SkeletonMage, 4}, {UnitType::EarthGolem, 2}};
}

// Gives all 15 kinds one power, so that affordability no longer depends on the kind.
std::map<UnitType, int> AllPowers(int power) {
    std::map<UnitType, int> powers;
    for (int k = 0; k <= 14; ++k)
        powers[static_cast<UnitType>(k)] = power;
    return powers;
}

GameContentOptions With(std::map<UnitType, int> powers, int enemySlots = 12) {
    GameContentOptions options;
    options.powers = std::move(powers);
    options.enemySlots = enemySlots;
    return options;
}

class EnemyGeneratorTest : public GameTest {
protected:
    // The battlefield is disabled after loading so that the armies on the board come from the
    // test's own calls.
    void Open(const GameContentOptions& options = {}) {
        LoadGame(options);
        ASSERT_TRUE(world.LoadScene("Battle"));
        battlefield().SetEnabled(false);
    }
    // Builds the army for a level on an emptied board and returns its layout. The frame between
    // clearing and generating is needed because cleared squads leave only when a frame has run.
    std::string Army(int level) {
        Storage::BattlefieldLevel.SetValue(level);
        enemyBoard().ClearSlots();
        world.StepFrames(1);
        generator().GenerateEnemies();
        return Layout(enemyBoard());
    }
};

TEST_F(EnemyGeneratorTest, SquadLevelBoundsByLevel) {
    Open();
    // The rows sit on both sides of each step: the minimum rises to 1 at level 25, the maximum to
    // 5 at 26. The maximum itself is never drawn, so 8 and 9 from level 210 on mean level 8 for
    // certain.
    struct Case {
        int level, min, max;
    } cases[] = {{0, 0, 1},   {1, 0, 1},   {2, 0, 2},   {13, 0, 2},  {14, 0, 3},  {18, 0, 3},  {19, 0, 4},
                 {24, 0, 4},  {25, 1, 4},  {26, 1, 5},  {30, 1, 5},  {31, 1, 6},  {39, 1, 6},  {40, 2, 6},
                 {41, 2, 7},  {50, 2, 7},  {51, 2, 8},  {59, 2, 8},  {60, 3, 8},  {61, 3, 9},  {84, 3, 9},
                 {85, 4, 9},  {114, 4, 9}, {115, 5, 9}, {139, 5, 9}, {140, 6, 9}, {179, 6, 9}, {180, 7, 9},
                 {209, 7, 9}, {210, 8, 9}, {5000, 8, 9}};
    for (const Case& c : cases) {
        Storage::BattlefieldLevel.SetValue(c.level);
        EXPECT_EQ(generator().GetMinCount(), c.min) << c.level;
        EXPECT_EQ(generator().GetMaxCount(), c.max) << c.level;
    }
}

TEST_F(EnemyGeneratorTest, ThePoolGrowsWithTheLevelAndKeepsGloomLast) {
    Open(With(ShippedPowers()));
    auto pool = [&](int level, int maxPower) {
        Storage::BattlefieldLevel.SetValue(level);
        std::string names;
        for (Squad* squad : generator().GetPossibleEnemies(maxPower))
            names += (names.empty() ? "" : " ") + test::KindName(squad->UnitPrefab()->UnitType);
        return names;
    };
    EXPECT_EQ(pool(3, 100), "Gloom");
    EXPECT_EQ(pool(4, 100), "Ghost Gloom");
    EXPECT_EQ(pool(42, 100), "Ghost VampireBat Phantom DogBowwow Toadstool SkeletonMage EarthGolem Gloom");
    // A limit of 2 removes DogBowwow and Toadstool at 3 and SkeletonMage at 4, but keeps the kinds
    // at exactly 2.
    EXPECT_EQ(pool(42, 2), "Ghost VampireBat Phantom EarthGolem Gloom") << "equal power stays";
    EXPECT_EQ(pool(42, 0), "Gloom") << "Gloom whatever its power";
}

TEST_F(EnemyGeneratorTest, TheFirstLevelsAreGloomsWithinTheBudget) {
    Open(With(AllPowers(1)));
    EXPECT_EQ(Army(0), "0:Gloom 0");
    // The budget is 2 and the level range allows only 0, so two Glooms at a cost of 0 + 1 each use
    // it up.
    EXPECT_EQ(Army(1), "0:Gloom 0, 1:Gloom 0");
    for (int level : {2, 3}) {
        std::string army = Army(level);
        int squads = 0, cost = 0;
        for (Slot* slot : enemyBoard().Slots())
            if (Squad* squad = slot->AssignedSquad()) {
                EXPECT_EQ(squad->UnitPrefab()->UnitType, UnitType::Gloom) << army;
                ++squads;
                // A squad costs its level plus its power, here 1. On level 2 the budget is 3,
                // which squads of levels 1 and 0 would spend as 2 + 1.
                cost += squad->Level() + 1;
            }
        EXPECT_GE(squads, 1);
        EXPECT_GE(cost, level + 1) << "the loop runs until the budget is spent: " << army;
    }
}

TEST_F(EnemyGeneratorTest, TheSameLevelGivesTheSameArmy) {
    Open(With(ShippedPowers()));
    for (int level : {7, 22, 37, 63, 120}) {
        // The second call starts after a cleared board and earlier draws, so equal armies show
        // that nothing carries over from one generation to the next.
        std::string first = Army(level);
        EXPECT_EQ(Army(level), first) << level;
        EXPECT_NE(Army(level + 1), first) << level;
    }
}

TEST_F(EnemyGeneratorTest, ADrawnLevelPastTheBudgetIsLoweredToTheBudgetLessOne) {
    // Level 19 with every power 16: the first squad (Ghost, level 2) leaves a budget of 20 - 2 - 16 = 2;
    // the second draw is Gloom with level 3, lowered to 1.
    Open(With(AllPowers(16)));
    EXPECT_EQ(Army(19), "0:Ghost 2, 1:Gloom 1");
}

TEST_F(EnemyGeneratorTest, SpecialLevelsHaveTheirFixedArmiesWhateverThePowers) {
    // A power of 100 is beyond the budget of each level below, at most 51, so these armies cannot
    // have come from the budgeted draw.
    Open(With(AllPowers(100)));
    EXPECT_EQ(Army(4), "10:EarthGolem 0") << "the back-row centre";
    EXPECT_EQ(Army(24), "0:Phantom 3, 1:Phantom 3, 2:Gloom 1, 3:Gloom 1, 4:Ghost 3, 5:VampireBat 2");
    EXPECT_EQ(Army(48),
              "0:Phantom 3, 1:Phantom 2, 2:Phantom 3, 3:Phantom 3, 4:Ghost 3, 5:Ghost 2, 6:DogBowwow 5, "
              "7:DogBowwow 3, 8:EarthGolem 2");
    EXPECT_EQ(Army(50),
              "0:Phantom 4, 1:Phantom 4, 2:Phantom 2, 3:SkeletonMage 4, 4:SkeletonMage 2, 5:VampireBat 2, "
              "6:DogBowwow 4, 7:EarthGolem 3, 8:EarthGolem 2");
}

TEST_F(EnemyGeneratorTest, SpecialArmiesOnSmallBoards) {
    // Slots run from 0 to 3 here, so the army of level 24 loses its fifth and sixth squads.
    Open(With({}, 4));
    EXPECT_EQ(Army(4), "0:EarthGolem 0") << "no slot 10: the first free one";
    EXPECT_EQ(Army(24), "0:Phantom 3, 1:Phantom 3, 2:Gloom 1, 3:Gloom 1") << "the surplus is not placed";
}

TEST_F(EnemyGeneratorTest, AFullBoardDropsTheRestOfTheBudget) {
    Open(With(AllPowers(1), 3));
    // The budget is 201, but three squads of at most level 8 cost no more than 3 * 9 = 27, so the
    // slots run out first.
    Army(200);
    EXPECT_EQ(enemyBoard().GetFreeSlot(), nullptr);
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(EnemyGeneratorTest, TheMostNegativePowerFillsTheBoardWithoutWrappingTheBudget) {
    // A negative power grows the budget instead of spending it: the board fills and the draw stops.
    Open(With(AllPowers(INT32_MIN), 3));
    // Subtracting INT32_MIN from the budget adds 2147483648, which does not fit in 32 bits.
    Army(1);
    EXPECT_EQ(enemyBoard().GetFreeSlot(), nullptr);
}

TEST_F(EnemyGeneratorTest, TheLargestPowerIsNeverAffordableBeyondTheAlwaysPresentGloom) {
    Open(With(AllPowers(INT32_MAX)));
    // Gloom is offered even though it costs far more than the budget of 2. Paying for it drives
    // the budget below zero, so no second squad follows.
    EXPECT_EQ(Army(1), "0:Gloom 0");
}

TEST_F(EnemyGeneratorTest, FromLevelTwoHundredTenEveryDrawIsEight) {
    Open(With(AllPowers(1)));
    Army(210);
    // Twelve squads at 8 + 1 cost 108 of the budget of 211, so each slot is filled and no level
    // has to be lowered. The loop relies on this when it uses the squad without a null check.
    for (Slot* slot : enemyBoard().Slots())
        EXPECT_EQ(slot->AssignedSquad()->Level(), 8);
}

TEST_F(EnemyGeneratorTest, TheArmyUsesItsOwnGeneratorAndIsNeverStored) {
    Open(With(ShippedPowers()));
    Random::InitState(99);
    // The value the shared source gives right after seeding; a single draw from it inside Army
    // would shift the later one.
    float expected = Random::value();
    Random::InitState(99);
    Army(30);
    EXPECT_EQ(Random::value(), expected) << "the shared random source is untouched";
    for (int slot = 0; slot < 12; ++slot)
        EXPECT_FALSE(saves().KeyExists("Board 1 " + std::to_string(slot) + " Type"));
}

TEST_F(EnemyGeneratorTest, ThePreviewLeavesTheStoredLevelAlone) {
    Open(With(ShippedPowers()));
    std::string level9 = Army(9);
    // Set to something other than 9, so a preview that stored its level would be noticed.
    Storage::BattlefieldLevel.SetValue(3);
    generator().DebugChangeLevel(9);
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 3);
    world.StepFrames(1); // the squads it cleared go
    EXPECT_EQ(Layout(enemyBoard()), level9) << "the preview stays on the board";
}

} // namespace
} // namespace ostrel

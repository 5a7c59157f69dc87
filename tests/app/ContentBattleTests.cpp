// Battles on the shipped content, headless and seeded: the fights the game's progress leans on must
// go the way the content was balanced for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessBattle.h"
#include "army/Board.h"
#include "battle/Battlefield.h"
#include "battle/UnitType.h"
#include "platform/core/Random.h"
#include "progression/EnemyGenerator.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

// gtest builds a new fixture for each test, so every battle starts from its own freshly opened
// session and no board or money carries over from another test.
class ContentBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(session.Open(test::ContentDir(), "Ostrel_MainScene", std::nullopt), "");
        // The seed is set after Open, so the battle's random draws start from the same state
        // however many numbers the opening used up.
        Random::InitState(12345);
    }
    GameSession session;
};

TEST_F(ContentBattleTest, TheFirstInfantryBeatsTheFirstArmyAndEarnsTheFirstPurchase) {
    // No board is stored first, so the session fights level 0 with the army a new store starts
    // with. The last argument limits the battle to 120 seconds.
    HeadlessBattleResult result = HeadlessBattle::Run(session, 0, 120);
    EXPECT_TRUE(result.ended && result.playerWon) << result.seconds;
    // 10 is the price of the first purchase, so the victory has to pay for it in full.
    EXPECT_GE(result.earned, 10);
    EXPECT_EQ(result.playerUnits, 1);
}

TEST_F(ContentBattleTest, TwoInfantrySquadsAndAnArcherBeatTheLoneGolem) {
    HeadlessBattle::StorePlayerBoard(
        session, {{0, UnitType::Infantry, 0}, {1, UnitType::Infantry, 0}, {3, UnitType::Archer, 0}});
    HeadlessBattleResult result = HeadlessBattle::Run(session, 4, 120);
    EXPECT_TRUE(result.ended && result.playerWon) << result.seconds << " s, " << result.enemyUnits << " left";
    EXPECT_GE(result.earned, 60) << "the golem's kill money";
}

TEST_F(ContentBattleTest, HealersLeftAloneLoseInsteadOfOutHealingTheEnemyForEver) {
    // Two priests heal each other faster than the lone Gloom of level 0 hurts them, and hurt no one.
    HeadlessBattle::StorePlayerBoard(session, {{0, UnitType::PriestMage, 1}});
    // A squad's level counts from 0, so the one stored squad of level 1 stands for both priests.
    HeadlessBattleResult result = HeadlessBattle::Run(session, 0, 120);
    EXPECT_TRUE(result.ended) << "still going after " << result.seconds << " s";
    EXPECT_FALSE(result.playerWon);
    EXPECT_EQ(result.playerUnits, 2) << "beaten with both priests standing";
}

TEST_F(ContentBattleTest, ABattleOfTwoFullBoardsOfTheHighestSquadsEnds) {
    const UnitType player[] = {
        UnitType::Guard,  UnitType::Infantry,   UnitType::Guard,    UnitType::Infantry, UnitType::Archer,
        UnitType::Archer, UnitType::Bomber,     UnitType::FireMage, UnitType::IceMage,  UnitType::Archer,
        UnitType::Bomber, UnitType::PriestMage, UnitType::FireMage, UnitType::IceMage,  UnitType::PriestMage};
    std::vector<StoredSquad> squads;
    for (int slot = 0; slot < 15; ++slot) {
        UnitType kind = player[slot];
        // Infantry and archers are stored at level 8 and the other kinds at level 3: slot 0 holds
        // a level 3 Guard, slot 1 a level 8 Infantry.
        squads.push_back({slot, kind, kind == UnitType::Infantry || kind == UnitType::Archer ? 8 : 3});
    }
    HeadlessBattle::StorePlayerBoard(session, squads);
    // The callback swaps the army generated for level 60 for a full enemy board, so the test does
    // not depend on what the generator picks.
    HeadlessBattleResult result = HeadlessBattle::Run(session, 60, 600, [&] {
        Board& enemies = *session.generator().Board;
        enemies.ClearSlots();
        session.runner().Step(); // the generated army goes at the end of the frame
        int slot = 0;
        for (Slot* s : enemies.Slots()) {
            // Slots 0 to 6 get kinds 8 to 14 and slot 7 starts again at 8. With twelve slots the
            // last one, slot 11, gets 8 + 4 = 12.
            UnitType kind = static_cast<UnitType>(8 + slot++ % 7); // the seven enemy kinds of OneToNine
            enemies.SpawnSquad(kind, 8, s, false);
        }
        // Twelve squads of nine units make 108. A higher count would mean that some of the
        // generated army is still on the field.
        EXPECT_EQ(HeadlessBattle::Living(false), 12 * 9);
    });
    EXPECT_TRUE(result.ended) << "no unit may stand forever: " << result.playerUnits << " player and "
                              << result.enemyUnits << " enemy units left after " << result.seconds << " s";
}

} // namespace
} // namespace ostrel

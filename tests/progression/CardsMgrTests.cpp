/*
 * Exercises the card collection: how a count of cards becomes a level, which squad a chest grants,
 * and how counts survive a restart. Grants raise a count, list the squad once among the unlocked
 * ones, write the store and raise an event. Reloading the battle scene rebuilds the collection
 * from that store, which is how the tests imitate a new run. The last test follows a card level
 * through to the units spawned on the boards.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "persistence/Storage.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

// Starts each test with the content loaded and the battle scene open, in that order, because the
// scene is made from the content.
class CardsMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        Restart();
    }
    // A new run: the scene (and with it the card collection) is made again from the store.
    void Restart() { ASSERT_TRUE(world.LoadScene("Battle")); }
    Squad* Of(UnitType kind) { return cards().GetSquad(kind); }
    // Sets the count directly, without a grant, so no event is raised and the list of unlocked
    // squads is not extended.
    void SetCount(UnitType kind, int count) { cards().CardsCount[kind] = count; }
};

TEST_F(CardsMgrTest, CardLevelsByCount) {
    // The steps lie at 1, 3, 5, 9 and 17 cards and give levels 0, 1, 2, 3 and 5. Level 4 is
    // skipped, and no cards at all is -1, which means locked.
    struct Case {
        int count, level;
    } cases[] = {{0, -1}, {1, 0}, {2, 0},  {3, 1},  {4, 1},  {5, 2},
                 {8, 2},  {9, 3}, {16, 3}, {17, 5}, {18, 5}, {400, 5}};
    for (const Case& c : cases) {
        SetCount(UnitType::Archer, c.count);
        EXPECT_EQ(cards().GetLevel(UnitType::Archer), c.level) << c.count << " cards";
    }
}

TEST_F(CardsMgrTest, DuplicatesRequiredByCount) {
    // The result is the gap to the next step: 6 cards need 9 - 6 = 3 more. A count exactly on a
    // step gives 0, and one past the last step at 17 gives -1.
    struct Case {
        int count, required;
    } cases[] = {
        {0, 1},   {1, 0},   {2, 1},
        {3, 0},   {4, 1},   {5, 0},
        {6, 3},   {8, 1},   {9, 0},
        {10, 7},  {16, 1},  {17, 0},
        {18, -1}, {30, -1}, {INT32_MIN, INT32_MAX}}; // a damaged stored count: the gap is capped, not wrapped
    for (const Case& c : cases) {
        SetCount(UnitType::Bomber, c.count);
        EXPECT_EQ(cards().GetDuplicatesRequired(UnitType::Bomber), c.required) << c.count << " cards";
    }
}

TEST_F(CardsMgrTest, AFirstStartHoldsOnlyTheStartingCard) {
    ASSERT_EQ(cards().UnlockedSquads.size(), 1u);
    EXPECT_EQ(cards().UnlockedSquads[0].Get(), cards().SquadPrefabs[0].Get());
    EXPECT_EQ(cards().GetCount(UnitType::Infantry), 1);
    EXPECT_EQ(cards().GetLevel(UnitType::Infantry), 0);
    for (int k = 1; k <= 14; ++k)
        EXPECT_EQ(cards().GetLevel(static_cast<UnitType>(k)), -1) << k;
    EXPECT_FALSE(saves().KeyExists("CardsMgr_CardsCount 0"))
        << "the starting card is saved with the next grant";
}

TEST_F(CardsMgrTest, RestartsNeverAddAnotherStartingCard) {
    // Granting the Archer also writes the starting card's count, which until then existed only in
    // memory.
    cards().DebugUnlockSquad(Of(UnitType::Archer));
    EXPECT_EQ(saves().GetInt("CardsMgr_CardsCount 0", -1), 1);
    for (int run = 0; run < 3; ++run) {
        Restart();
        EXPECT_EQ(cards().GetCount(UnitType::Infantry), 1) << run;
        EXPECT_EQ(cards().UnlockedSquads.size(), 2u) << "Infantry and Archer, each once";
        cards().DebugUnlockSquad(Of(UnitType::Archer));
    }
    EXPECT_EQ(saves().GetInt("CardsMgr_CardsCount 0", -1), 1);
    // One grant before the loop and one in each of the three runs make 4 Archer cards.
    EXPECT_EQ(saves().GetInt("CardsMgr_CardsCount 1", -1), 4);
}

TEST_F(CardsMgrTest, CountsAreStoredByTemplateIndex) {
    // Written before the restart, because the collection takes its counts from the store when the
    // scene loads. The number in the key is the kind's own number.
    saves().SetInt("CardsMgr_CardsCount 1", 3);  // Archer
    saves().SetInt("CardsMgr_CardsCount 14", 9); // Phantom
    saves().SetInt("CardsMgr_CardsCount 0", 2);
    Restart();
    EXPECT_EQ(cards().GetLevel(UnitType::Archer), 1);
    EXPECT_EQ(cards().GetLevel(UnitType::Phantom), 3);
    EXPECT_EQ(cards().GetCount(UnitType::Infantry), 2) << "a starting kind with cards gets none more";
    ASSERT_EQ(cards().UnlockedSquads.size(), 3u);
    EXPECT_EQ(cards().UnlockedSquads[0].Get(), Of(UnitType::Infantry)) << "in template order";
    EXPECT_EQ(cards().UnlockedSquads[2].Get(), Of(UnitType::Phantom));
}

TEST_F(CardsMgrTest, TheFirstChestIsTheArcherAndFixedLevelsGiveFixedKinds) {
    // Level 4 has a fixed kind, the Guard, yet the locked Archer takes precedence. The table below
    // starts at level 4 again to show the Guard coming once the Archer is owned.
    Storage::BattlefieldLevel.SetValue(4);
    EXPECT_EQ(cards().UnlockRandomSquad(), Of(UnitType::Archer))
        << "even on a fixed level, while it is locked";
    struct Case {
        int level;
        UnitType kind;
    } cases[] = {{4, UnitType::Guard},
                 {6, UnitType::Bomber},
                 {12, UnitType::FireMage},
                 {18, UnitType::IceMage},
                 {24, UnitType::PriestMage}};
    for (const Case& c : cases) {
        Storage::BattlefieldLevel.SetValue(c.level);
        EXPECT_EQ(cards().UnlockRandomSquad(), Of(c.kind)) << c.level;
        EXPECT_EQ(cards().GetCount(c.kind), 1);
    }
    EXPECT_EQ(saves().GetInt("CardsMgr_CardsCount 6", -1), 1) << "stored at once";
}

TEST_F(CardsMgrTest, OtherLevelsDrawFromTheChestKinds) {
    // Owning the Archer first switches off the first-chest rule, so all 140 chests below are real
    // draws.
    cards().DebugUnlockSquad(Of(UnitType::Archer));
    Storage::BattlefieldLevel.SetValue(8);
    std::map<Squad*, int> drawn;
    for (int i = 0; i < 140; ++i)
        ++drawn[cards().UnlockRandomSquad()];
    EXPECT_EQ(drawn.size(), 7u) << "every player kind, and nothing else";
    for (auto [squad, n] : drawn) {
        EXPECT_LE(static_cast<int>(squad->UnitPrefab()->UnitType), 6);
        // An even spread would be 140 / 7 = 20 each, so more than 8 leaves room for chance but
        // catches a kind that is hardly ever drawn.
        EXPECT_GT(n, 8);
    }
    EXPECT_EQ(cards().UnlockedSquads.size(), 7u) << "each template listed once";
}

TEST_F(CardsMgrTest, EveryGrantIsAnnounced) {
    int unlocked = 0;
    // Subscribed after the scene has loaded, so the starting card is not counted. The random chest
    // gives the Archer, which is why the Guard ends with exactly its two direct grants.
    cards().UnitUnlockedEvent.Add([&] { ++unlocked; });
    cards().UnlockRandomSquad();
    cards().DebugUnlockSquad(Of(UnitType::Guard));
    cards().DebugUnlockSquad(Of(UnitType::Guard));
    EXPECT_EQ(unlocked, 3);
    EXPECT_EQ(cards().GetCount(UnitType::Guard), 2);
}

TEST_F(CardsMgrTest, CardsPastTheSeventeenthKeepLevelFive) {
    // The starting card plus 16 grants make 17, the last step. The grant after the loop brings 18,
    // where nothing is left to collect.
    for (int i = 0; i < 16; ++i)
        cards().DebugUnlockSquad(Of(UnitType::Infantry));
    EXPECT_EQ(cards().GetCount(UnitType::Infantry), 17);
    EXPECT_EQ(cards().GetLevel(UnitType::Infantry), 5);
    EXPECT_EQ(cards().GetDuplicatesRequired(UnitType::Infantry), 0);
    cards().DebugUnlockSquad(Of(UnitType::Infantry));
    EXPECT_EQ(cards().GetLevel(UnitType::Infantry), 5);
    EXPECT_EQ(cards().GetDuplicatesRequired(UnitType::Infantry), -1);
}

TEST_F(CardsMgrTest, AGrantAtTheTopOfTheCountRangeDoesNotWrap) {
    // A wrapped count would become INT32_MIN and turn the best level into a locked card.
    SetCount(UnitType::Infantry, INT32_MAX);
    cards().DebugUnlockSquad(Of(UnitType::Infantry));
    EXPECT_EQ(cards().GetCount(UnitType::Infantry), INT32_MAX);
    EXPECT_EQ(cards().GetLevel(UnitType::Infantry), 5);
}

TEST_F(CardsMgrTest, PlayerUnitsFightAtTheirCardLevelAndEnemiesAtZero) {
    battlefield().SetEnabled(false);
    SetCount(UnitType::Gloom, 3); // card level 1
    Squad* mine = playerBoard().SpawnSquad(UnitType::Gloom, 0, nullptr, false);
    Squad* theirs = enemyBoard().SpawnSquad(UnitType::Gloom, 0, nullptr, false);
    // Both squads are spawned with the same arguments, so the 120 against 100 health comes only
    // from the board: the player's unit takes the card level, the enemy's stays at 0.
    EXPECT_EQ(mine->Units()[0]->Level(), 1);
    EXPECT_FLOAT_EQ(mine->Units()[0]->Health(), 120);
    EXPECT_EQ(theirs->Units()[0]->Level(), 0);
    EXPECT_FLOAT_EQ(theirs->Units()[0]->Health(), 100);
}

} // namespace
} // namespace ostrel

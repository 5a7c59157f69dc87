/*
 * Checks how a board keeps its squads: what is stored for a slot, what a load brings back or
 * skips, which slot or kind is picked, and when the slot markings show. Tests load a small battle
 * scene through Open, act on the boards and then compare two views of the result, the live layout
 * and the saved keys read back through Stored. A slot's record consists of two keys, kind and
 * level, and is loaded only when both are usable. Open switches the battlefield off, so the board
 * stays empty until a test spawns squads, calls LoadBoard or switches the battlefield on again.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameContentOptions;
using test::GameTest;

// Boards on a scene whose battlefield never loads by itself.
class BoardTest : public GameTest {
protected:
    void Open(const GameContentOptions& options = {}) {
        LoadGame(options);
        ASSERT_TRUE(world.LoadScene("Battle"));
        // Done before the first frame is stepped, since the battlefield would otherwise load its
        // level and board in that frame.
        battlefield().SetEnabled(false);
    }
    // Indexes the active slots, whose ids equal their positions. There is no range check, so the
    // id must be below the number of active slots.
    Slot* PlayerSlot(int id) { return playerBoard().Slots()[static_cast<size_t>(id)]; }
    std::string Stored(int board, int slot) {
        // For board 0 and slot 3 the keys are "Board 0 3 Type" and "Board 0 3 Level".
        std::string key = "Board " + std::to_string(board) + " " + std::to_string(slot) + " ";
        SaveResult<UnitType> kind = saves().GetEnum<UnitType>(key + "Type");
        SaveResult<int32_t> level = saves().GetInt(key + "Level");
        // Empty means that neither key could be read. Half a record shows a question mark for its
        // other half, such as "Archer ?", so a test can tell damage from absence.
        if (!kind && !level) return "empty";
        return (kind ? test::KindName(*kind) : "?") + " " + (level ? std::to_string(*level) : "?");
    }
};

TEST_F(BoardTest, AFreshInstallStartsWithOneStoredInfantryOnSlotZero) {
    Open();
    playerBoard().LoadBoard();
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0");
    EXPECT_EQ(Stored(0, 0), "Infantry 0");
    SaveResult<UnitType> kind = saves().GetEnum<UnitType>("Board 0 0 Type");
    EXPECT_TRUE(kind) << "saved as the enumeration type: " << kind.Message();
    EXPECT_EQ(saves().GetInt("Board 0 0 Type").Error(), SaveError::WrongType);
    // The first load stored the starter, so this one finds a record and has no reason to hand out
    // another.
    playerBoard().LoadBoard();
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0")
        << "loading again brings back the same, not a second one";
}

TEST_F(BoardTest, TheBoardComesBackAfterABattleInWhichItsSquadsDied) {
    Open();
    // Here the battlefield is wanted, because its reload after the defeat is what brings the board
    // back.
    battlefield().SetEnabled(true);
    world.StepFrames(1); // the first load
    playerBoard().SpawnSquad(UnitType::Archer, 2, PlayerSlot(3), true);
    battlefield().StartBattle();
    KillSide(true);
    world.StepFrames(1);
    // Death empties the slots but must leave the records alone; they are all that the reload has
    // to work from.
    EXPECT_EQ(Layout(playerBoard()), "");
    EXPECT_EQ(Stored(0, 0), "Infantry 0");
    EXPECT_EQ(Stored(0, 3), "Archer 2");
    world.StepSeconds(1.6); // the defeat reloads the level
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0, 3:Archer 2");
}

TEST_F(BoardTest, EmptyingASlotDeletesOnlyItsOwnKeys) {
    Open();
    // Without a slot the first free one is used, so the infantry goes to slot 0 and the archer to
    // slot 1.
    playerBoard().SpawnSquad(UnitType::Infantry, 0, nullptr, true);
    Squad* archer = playerBoard().SpawnSquad(UnitType::Archer, 1, nullptr, true);
    Squad* enemy = enemyBoard().SpawnSquad(UnitType::Gloom, 0, nullptr, true);
    EXPECT_EQ(Stored(0, 1), "Archer 1");
    EXPECT_EQ(Stored(1, 0), "empty") << "enemy squads are never stored";
    // A move: the squad leaves its slot for another, both slots reporting with saving.
    PlayerSlot(1)->AssignSquad(nullptr, true);
    // The squad learns its slot here and the slot learns its squad in the next call. Both ends
    // have to be set, and the slot's call does the saving.
    archer->AssignSlot(PlayerSlot(4));
    PlayerSlot(4)->AssignSquad(archer, true);
    EXPECT_EQ(Stored(0, 0), "Infantry 0");
    EXPECT_EQ(Stored(0, 1), "empty");
    EXPECT_EQ(Stored(0, 4), "Archer 1");
    PlayerSlot(5)->AssignSquad(enemy, true);
    EXPECT_EQ(Stored(0, 5), "empty") << "an enemy squad on the player's board is not stored";
}

TEST_F(BoardTest, OnlyActiveSlotsAreNumberedAndRead) {
    GameContentOptions options;
    // With the second of fifteen slots switched off, the ones after it move up and the ids run
    // from 0 to 13 without a gap.
    options.inactivePlayerSlot = 1;
    Open(options);
    std::vector<Slot*> slots = playerBoard().Slots();
    ASSERT_EQ(slots.size(), 14u);
    EXPECT_EQ(slots[1]->GetName(), "Slot2");
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i]->Id, static_cast<int>(i));
    // The record itself is whole; only its slot number lies past the last id, 13. The load
    // therefore sees an empty board and gives the starter.
    saves().SetEnum("Board 0 14 Type", UnitType::Archer); // the fifteenth slot is gone
    saves().SetInt("Board 0 14 Level", 0);
    playerBoard().LoadBoard();
    EXPECT_EQ(Layout(playerBoard()), "0:Infantry 0") << "never read: the board counts as empty";
}

TEST_F(BoardTest, DamagedStoredSlotsAreSkippedAndKept) {
    GameContentOptions options;
    // Makes a well-formed Guard record unusable, as no squad can be made from it.
    options.missingTemplates = {UnitType::Guard};
    Open(options);
    saves().SetEnum("Board 0 0 Type", UnitType::Archer);    // no level
    saves().SetEnumValue("Board 0 1 Type", "UnitType", 99); // no such kind
    saves().SetInt("Board 0 1 Level", 0);
    saves().SetEnum("Board 0 2 Type", UnitType::Guard); // no template
    saves().SetInt("Board 0 2 Level", 1);
    saves().SetInt("Board 0 3 Type", 1); // saved as a plain integer
    saves().SetInt("Board 0 3 Level", 1);
    // The only sound record among the seven; it has to load although its neighbours are damaged.
    saves().SetEnum("Board 0 4 Type", UnitType::Bomber);
    saves().SetInt("Board 0 4 Level", 2);
    saves().SetEnum("Board 0 5 Type", UnitType::Archer);
    saves().SetInt("Board 0 5 Level", 99999); // beyond every formation
    saves().SetEnum("Board 0 6 Type", UnitType::Archer);
    saves().SetInt("Board 0 6 Level", -5);
    playerBoard().LoadBoard();
    EXPECT_EQ(Layout(playerBoard()), "4:Bomber 2") << "no starting squad either: the board was not empty";
    EXPECT_TRUE(world.Logged("Board 0 slot 5: stored level 99999 is outside Archer's formation"));
    EXPECT_TRUE(world.Logged("Board 0 slot 6: stored level -5 is outside Archer's formation"));
    EXPECT_TRUE(world.Logged("Board 0 slot 0: stored kind without a level"));
    EXPECT_TRUE(world.Logged("Board 0 slot 1: stored kind 99 does not exist"));
    EXPECT_TRUE(world.Logged("Board 0 slot 2: no squad template for stored kind Guard"));
    EXPECT_TRUE(world.Logged("Board 0 slot 3: stored kind unreadable"));
    world.ClearLog();
    // Loading skips what it cannot use without writing, so the records stay as they were.
    EXPECT_EQ(Stored(0, 0), "Archer ?") << "nothing is deleted";
    EXPECT_EQ(Stored(0, 2), "Guard 1");
    EXPECT_EQ(Stored(0, 5), "Archer 99999");
}

TEST_F(BoardTest, SpawningOnAnOccupiedSlotIsRefused) {
    Open();
    Squad* first = playerBoard().SpawnSquad(UnitType::Infantry, 0, PlayerSlot(2), true);
    EXPECT_EQ(playerBoard().SpawnSquad(UnitType::Archer, 0, PlayerSlot(2), true), nullptr);
    EXPECT_TRUE(world.Logged("error: Trying to spawn on already occupied slot!"));
    world.ClearLog();
    // The refusal must leave the first squad and its record untouched, not only return null.
    EXPECT_EQ(PlayerSlot(2)->AssignedSquad(), first);
    EXPECT_EQ(Stored(0, 2), "Infantry 0");
}

TEST_F(BoardTest, FreeSlotsInOrderAndNoneOnAFullBoard) {
    GameContentOptions options;
    options.playerSlots = 3;
    Open(options);
    EXPECT_EQ(playerBoard().GetFreeSlot(), PlayerSlot(0));
    playerBoard().SpawnSquad(UnitType::Infantry, 0, PlayerSlot(0), false);
    EXPECT_EQ(playerBoard().GetFreeSlot(), PlayerSlot(1));
    // Slot 2 is filled before slot 1, so the answer below shows that the lowest free slot is given
    // and not the one after the last filled.
    playerBoard().SpawnSquad(UnitType::Infantry, 0, PlayerSlot(2), false);
    EXPECT_EQ(playerBoard().GetFreeSlot(), PlayerSlot(1));
    playerBoard().SpawnSquad(UnitType::Infantry, 0, nullptr, false);
    EXPECT_EQ(playerBoard().GetFreeSlot(), nullptr);
    // A full board is an ordinary answer and logs nothing, unlike asking for a slot that is taken.
    EXPECT_EQ(playerBoard().SpawnSquad(UnitType::Infantry, 0, nullptr, true), nullptr) << "silently";
}

TEST_F(BoardTest, RandomSquadPrefersAnUnlockedKindThatIsNotOnTheField) {
    Open();
    Squad* infantry = cards().GetSquad(UnitType::Infantry);
    Squad* archer = cards().GetSquad(UnitType::Archer);
    Squad* bomber = cards().GetSquad(UnitType::Bomber);
    // The order of unlocking matters: the bomber comes last, and with an empty field the last
    // unlocked kind wins.
    cards().DebugUnlockSquad(archer);
    cards().DebugUnlockSquad(bomber);
    // Nothing on the field: the last unlocked kind, whatever the draw.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(playerBoard().GetRandomSquad(), bomber);
    // With the bomber here and an archer on the enemy's side, infantry is the only unlocked kind
    // not on the field.
    playerBoard().SpawnSquad(UnitType::Bomber, 0, nullptr, false);
    enemyBoard().SpawnSquad(UnitType::Archer, 0, nullptr, false); // the enemy's squads count too
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(playerBoard().GetRandomSquad(), infantry);
    // Now all three kinds are on the field, no kind is preferred and the random draw decides.
    playerBoard().SpawnSquad(UnitType::Infantry, 0, nullptr, false);
    std::map<Squad*, int> drawn;
    // About 100 draws are expected for each kind; the bound of 70 leaves room for chance and still
    // catches a kind that is clearly disadvantaged.
    for (int i = 0; i < 300; ++i)
        ++drawn[playerBoard().GetRandomSquad()];
    EXPECT_EQ(drawn.size(), 3u);
    for (auto [squad, n] : drawn)
        EXPECT_GT(n, 70) << squad->GetName();
}

TEST_F(BoardTest, RandomSquadAlwaysMakesItsDraw) {
    Open();
    cards().DebugUnlockSquad(cards().GetSquad(UnitType::Archer));
    // With an empty field the result does not depend on the draw, so the draw is shown by its
    // effect on the generator. From the same seed, the call and a single Range over the two
    // unlocked kinds must leave the same next value.
    Random::InitState(7);
    playerBoard().GetRandomSquad();
    float after = Random::value();
    Random::InitState(7);
    Random::Range(0, 2);
    EXPECT_EQ(after, Random::value());
}

TEST_F(BoardTest, SlotMarkingsFollowTheBuildingPhase) {
    Open();
    Slot* slot = PlayerSlot(0);
    GameObject* plus = slot->PlusSprite.Get();
    GameObject* gray = slot->GraySprite.Get();
    EXPECT_TRUE(plus->activeSelf());
    Squad* squad = playerBoard().SpawnSquad(UnitType::Infantry, 0, slot, false);
    EXPECT_FALSE(plus->activeSelf());
    slot->DeactivateView();
    EXPECT_FALSE(gray->activeSelf());
    slot->AssignSquad(nullptr, false);
    EXPECT_FALSE(plus->activeSelf()) << "hidden markings stay hidden";
    // The squad returns while the markings are hidden, so ResetView has to look at the slot's
    // squad to decide about the plus.
    slot->AssignSquad(squad, false);
    slot->ResetView();
    EXPECT_TRUE(gray->activeSelf());
    EXPECT_FALSE(plus->activeSelf()) << "a slot holding a squad keeps its plus hidden";
    Slot* enemySlot = enemyBoard().Slots()[0];
    EXPECT_FALSE(enemySlot->GraySprite->activeSelf()) << "hidden from the start";
    // An enemy slot ignores the reset that brings the player's markings back.
    enemySlot->ResetView();
    EXPECT_FALSE(enemySlot->GraySprite->activeSelf());
    EXPECT_FALSE(enemySlot->PlusSprite->activeSelf());
    slot->HighlightSlot();
    EXPECT_TRUE(slot->Highlight->activeSelf());
    slot->HideHighlight();
    EXPECT_FALSE(slot->Highlight->activeSelf());
}

TEST_F(BoardTest, SaveBoardWritesEverySlot) {
    Open();
    playerBoard().SpawnSquad(UnitType::Guard, 3, PlayerSlot(6), false);
    EXPECT_EQ(Stored(0, 6), "Guard 3") << "Initialize stores it anyway";
    // Sets up a mismatch in both directions: slot 6 has a squad without a record, and slot 7 has a
    // leftover level without a squad. SaveBoard must write the first and delete the second.
    saves().DeleteKey("Board 0 6 Type");
    saves().DeleteKey("Board 0 6 Level");
    saves().SetInt("Board 0 7 Level", 5);
    playerBoard().SaveBoard();
    EXPECT_EQ(Stored(0, 6), "Guard 3");
    EXPECT_EQ(Stored(0, 7), "empty");
}

} // namespace
} // namespace ostrel

/*
 * Follows a squad from its spawn on a board through upgrades, deaths and removal. The checks look
 * at three places that must agree: the squad's own list of units, the registries in References,
 * and the slot with its stored keys. Some effects are immediate, such as a slot losing its squad;
 * others, such as a dead object leaving the registry, need a frame to pass. That is why several
 * tests step the world before they count.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameFixture.h"

namespace ostrel {
namespace {

using test::GameTest;

// Squads placed by hand on a scene whose battlefield never loads.
class SquadTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadGame();
        ASSERT_TRUE(world.LoadScene("Battle"));
        // Switched off before the first frame, when the first load would run. The boards stay
        // empty, and the first squad spawned on a board gets slot 0.
        battlefield().SetEnabled(false);
    }
    Squad* Spawn(UnitType kind, int level, bool player = true) {
        Squad* squad = board(player).SpawnSquad(kind, level, nullptr, true);
        EXPECT_NE(squad, nullptr);
        return squad;
    }
    // Positions are relative to the squad, so the expected values are bare formation offsets and
    // do not depend on where the slot lies.
    static std::vector<glm::vec3> LocalPositions(Squad* squad) {
        std::vector<glm::vec3> positions;
        for (UnitController* unit : squad->Units())
            positions.push_back(unit->transform()->localPosition());
        return positions;
    }
};

TEST_F(SquadTest, UpgradesReplaceEveryUnitByANewOneAtFullHealth) {
    Squad* squad = Spawn(UnitType::Bomber, 0); // one to four, 0.6 apart
    EXPECT_EQ(LocalPositions(squad), (std::vector<glm::vec3>{{0, 0, 0}}));
    for (int i = 0; i < 3; ++i) {
        // A copy, because the upgrade changes the squad's list. The old units are only marked for
        // destruction at this point and still exist, so a new unit cannot share an address with
        // one of them and the pointer comparison holds.
        std::vector<UnitController*> before = squad->Units();
        // A unit carried over by the upgrade would show up below with less than 100 health.
        before.front()->ReceiveDamage(30);
        squad->Upgrade();
        for (UnitController* unit : squad->Units()) {
            EXPECT_EQ(std::count(before.begin(), before.end(), unit), 0) << "a new unit";
            EXPECT_FLOAT_EQ(unit->Health(), 100);
            EXPECT_EQ(unit->transform()->parent(), squad->transform());
        }
        for (UnitController* old : before)
            EXPECT_TRUE(old->gameObject()->IsMarkedForDestroy());
        // Lets the marked units be destroyed. Without the frame they would still be in the
        // registry when it is counted at the end.
        world.StepFrames(1);
    }
    EXPECT_EQ(squad->Level(), 3);
    const float x = 0.6f;
    // Level 3 of the one-to-four formation: four corners at plus and minus 0.6 on both axes, with
    // no unit in the centre.
    EXPECT_EQ(LocalPositions(squad),
              (std::vector<glm::vec3>{{x, 0, x}, {-x, 0, x}, {x, 0, -x}, {-x, 0, -x}}));
    EXPECT_EQ(References::AliveUnits().size(), 4u) << "the replaced units left the registry";
    EXPECT_EQ(References::AliveSquads().size(), 1u) << "the squad stays registered";
}

TEST_F(SquadTest, ThreeToNineStartsWithThreeInARow) {
    Squad* squad = Spawn(UnitType::Guard, 0);
    const float x = 0.65f;
    EXPECT_EQ(LocalPositions(squad), (std::vector<glm::vec3>{{0, 0, 0}, {x, 0, 0}, {-x, 0, 0}}));
}

// Level 3 stands on four corners and level 4 on a cross of five. The two shapes have no position
// in common.
TEST_F(SquadTest, OneToNineFromCornersToACrossKeepsNoUnit) {
    Squad* squad = Spawn(UnitType::Infantry, 3);
    std::vector<UnitController*> corners = squad->Units();
    ASSERT_EQ(corners.size(), 4u);
    squad->Upgrade();
    ASSERT_EQ(squad->Units().size(), 5u);
    for (UnitController* unit : squad->Units())
        EXPECT_EQ(std::count(corners.begin(), corners.end(), unit), 0);
}

TEST_F(SquadTest, TheSlotIsTakenAndStoredBeforeAnyUnitExists) {
    // Starts at -1 so that the 0 expected later also proves that the event fired.
    int unitsAtSave = -1;
    Slot::SlotModifiedEvent.Add([&](Slot* slot) {
        unitsAtSave = static_cast<int>(slot->AssignedSquad()->Units().size());
        EXPECT_TRUE(References::AliveUnits().empty());
    });
    Squad* squad = Spawn(UnitType::Archer, 2);
    EXPECT_EQ(unitsAtSave, 0);
    EXPECT_EQ(squad->Units().size(), 3u);
    EXPECT_EQ(squad->Slot(), playerBoard().Slots()[0]);
    EXPECT_EQ(References::AliveSquads().back().Get(), squad) << "registered last";
}

// Both squads are of the same kind and level, so the side alone accounts for the different
// templates.
TEST_F(SquadTest, TheSideChoosesTheUnitTemplate) {
    Squad* mine = Spawn(UnitType::Gloom, 0, true);
    Squad* theirs = Spawn(UnitType::Gloom, 0, false);
    EXPECT_EQ(mine->UnitPrefab()->GetName(), "GloomPlayer");
    EXPECT_EQ(theirs->UnitPrefab()->GetName(), "GloomEnemy");
    EXPECT_EQ(cards().GetSquad(UnitType::Gloom)->UnitPrefab()->GetName(), "GloomEnemy")
        << "a template is never initialised, so it reads as the enemy's";
    for (UnitController* unit : mine->Units())
        EXPECT_TRUE(unit->PlayerSide());
    for (UnitController* unit : theirs->Units())
        EXPECT_FALSE(unit->PlayerSide());
}

TEST_F(SquadTest, TheLastDeathTakesTheSquadAwayButNotFromTheStore) {
    Squad* squad = Spawn(UnitType::Infantry, 1);
    Slot* slot = squad->Slot();
    // A copy again: the first death shortens the squad's own list, which would shift the index of
    // the second unit.
    std::vector<UnitController*> units = squad->Units();
    units[0]->ReceiveDamage(500);
    EXPECT_EQ(squad->Units().size(), 1u);
    EXPECT_EQ(slot->AssignedSquad(), squad);
    // The last death frees the slot within the same call, while the squad object lives on until
    // the frame ends.
    units[1]->ReceiveDamage(500);
    EXPECT_EQ(slot->AssignedSquad(), nullptr);
    EXPECT_TRUE(squad->gameObject()->IsMarkedForDestroy());
    EXPECT_EQ(squad->Slot(), slot) << "a removed squad keeps pointing at its slot until it is gone";
    world.StepFrames(1);
    EXPECT_TRUE(References::AliveSquads().empty());
    // The default of -1 would show a missing key. Reading 1 means the level written at the spawn
    // is still there, so the squad can come back with the next load.
    EXPECT_EQ(saves().GetInt("Board 0 0 Level", -1), 1) << "battle deaths are never stored";
}

TEST_F(SquadTest, RemovingWithSavingEmptiesTheStoredSlot) {
    Squad* squad = Spawn(UnitType::Infantry, 0);
    squad->RemoveSquad(true);
    EXPECT_FALSE(saves().KeyExists("Board 0 0 Type"));
    EXPECT_FALSE(saves().KeyExists("Board 0 0 Level"));
}

TEST_F(SquadTest, UpgradingPastTheMaximumIsLoggedAndDoneAnyway) {
    Squad* squad = Spawn(UnitType::Infantry, 8); // MaxLevel 8
    // The level goes from 8 to 9 in spite of the error. The formation has no offsets for 9, so the
    // old units go and none replace them, yet the squad is not removed as it would be after a last
    // death.
    squad->Upgrade();
    EXPECT_TRUE(world.Logged("error: Unit level is too high!"));
    world.ClearLog();
    EXPECT_EQ(squad->Level(), 9);
    EXPECT_TRUE(squad->Units().empty()) << "a level past the formation has no units";
    EXPECT_EQ(References::AliveSquads().size(), 1u);
}

TEST_F(SquadTest, EndFightStopsEveryUnit) {
    Squad* squad = Spawn(UnitType::Infantry, 2);
    squad->Activate();
    // The argument picks the final state: false leaves the units idle, true makes them celebrate.
    // The second call shows that a squad already stopped can still be switched over.
    squad->EndFight(false);
    for (UnitController* unit : squad->Units())
        EXPECT_EQ(unit->UnitState, UnitState::Idle);
    squad->EndFight(true);
    for (UnitController* unit : squad->Units())
        EXPECT_EQ(unit->UnitState, UnitState::Celebrating);
}

} // namespace
} // namespace ostrel

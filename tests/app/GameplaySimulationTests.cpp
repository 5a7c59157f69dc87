// The play-through component on the shipped development scene: the turn's merge and arrangement, the
// stop, the CSV's bytes and the time scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/GameplaySimulation.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/UnitDragDrop.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/tween/TweenEngine.h"
#include "progression/LevelFailedDialog.h"
#include "progression/Money.h"
#include "progression/ProgressionTypes.h"
#include "shell/DialogMgr.h"
#include "support/BoardText.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

using test::KindName;

std::string ReadAll(const std::filesystem::path& file) {
    // Binary mode keeps line ends unconverted, since the CSV is compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on the shipped scenes with a world of its own. Tests of single steps start from a stopped
// run, lay out a board and call the step directly; the test of whole turns lets the run go on by
// itself.
class GameplaySimulationTest : public test::ShippedGameTest {
protected:
    // The development scene with the run stopping at its first load, so the test drives the turn's steps.
    GameplaySimulation& StartStopped() {
        Storage::BattlefieldLevel.SetValue(0);
        EXPECT_TRUE(world.LoadScene("Ostrel_SimulationScene"));
        GameplaySimulation* simulation = world.engine().FindObjectOfType<GameplaySimulation>();
        // ASSERT needs a function that returns void, so a helper that returns a reference can only
        // use EXPECT.
        EXPECT_NE(simulation, nullptr);
        // The stop is set between loading the scene and its first frame. Stored level 0 has then
        // already reached stop level 0, and the run ends before it buys or fights.
        simulation->StopAtRound = 0;
        world.StepFrames(1);
        return *simulation;
    }
    Board& PlayerBoard() { return *world.engine().FindObjectOfType<GameplaySimulation>()->PlayerBoard; }
    void Place(const std::vector<std::pair<UnitType, int>>& squads) {
        PlayerBoard().ClearSlots();
        // Squad i goes to slot i, so a test's list reads as the board from slot 0 upwards.
        for (size_t i = 0; i < squads.size(); ++i)
            ASSERT_NE(
                PlayerBoard().SpawnSquad(squads[i].first, squads[i].second, PlayerBoard().Slots()[i], true),
                nullptr);
        // One frame passes so that the cleared squads are gone before the test goes on.
        world.StepFrames(1);
    }
    // Writes the board as "slot:Kind level" and leaves empty slots out, so one string comparison
    // covers position, kind, level and the absence of further squads.
    std::string Layout() {
        std::string text;
        for (Slot* slot : PlayerBoard().Slots())
            if (Squad* squad = slot->AssignedSquad())
                text += (text.empty() ? "" : ", ") + std::to_string(slot->Id) + ":" +
                        KindName(squad->UnitPrefab()->UnitType) + " " + std::to_string(squad->Level());
        return text;
    }
};

TEST_F(GameplaySimulationTest, StopAtOrBelowTheStoredLevelWritesTheHeaderAlone) {
    GameplaySimulation& simulation = StartStopped();
    EXPECT_TRUE(simulation.Finished());
    EXPECT_TRUE(GameplaySimulation::SimulationEnabled);
    // The file is written even when no level was played, and then holds the column names alone.
    EXPECT_EQ(ReadAll(world.dataDir() / "SimulationData.csv"), "Level;Attempts;UnitsBought\n");
    EXPECT_FALSE(world.engine().FindObjectOfType<Battlefield>()->BattleInProgress)
        << "no battle after the stop";
    // The log holds other lines too, so only the three about the end of the run are picked out.
    // Comparing them as a list checks their order as well: the end is announced before the saving.
    std::vector<std::string> said;
    for (const std::string& line : world.logLines())
        if (line.find("Simulation End") != std::string::npos ||
            line.find("Saving starts") != std::string::npos || line.find("Saved To ") != std::string::npos)
            said.push_back(line);
    EXPECT_EQ(said, (std::vector<std::string>{"info: Simulation End", "info: Saving starts",
                                              "info: Saved To " +
                                                  (world.dataDir() / "SimulationData.csv").string()}));
}

TEST_F(GameplaySimulationTest, TheMainSceneAPlayerGetsHasNoPlayThrough) {
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(1);
    EXPECT_EQ(world.engine().FindObjectOfType<GameplaySimulation>(), nullptr);
    EXPECT_FALSE(GameplaySimulation::SimulationEnabled) << "the battle start still tells the publisher";
}

TEST_F(GameplaySimulationTest, TheCsvHasExactlyTheseBytesAndReplacesAnOldFile) {
    GameplaySimulation& simulation = StartStopped();
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // SaveData runs. Anything left of it, before or after the new rows, would break the comparison
    // below.
    std::ofstream(world.dataDir() / "SimulationData.csv")
        << "an older and much longer file\nwith two lines\n";
    // Each entry is level, lost battles and units bought, in the order of the CSV's columns.
    simulation.Entries = {{0, 0, 5}, {1, 2, 13}, {12, 0, 0}};
    simulation.SaveData();
    EXPECT_EQ(ReadAll(world.dataDir() / "SimulationData.csv"),
              "Level;Attempts;UnitsBought\n0;0;5\n1;2;13\n12;0;0\n");
}

TEST_F(GameplaySimulationTest, MergingChainsFourSquadsIntoOneAndLeavesOthersAlone) {
    GameplaySimulation& simulation = StartStopped();
    // The four equal infantry squads become two of level 1 and then one of level 2, which makes
    // three merges. The archers are of one kind but of levels 0 and 1, so they do not merge.
    Place({{UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Archer, 0},
           {UnitType::Archer, 1}});
    ASSERT_NE(simulation.UnitDragDrop.Get(), nullptr);
    int merges = 0;
    simulation.UnitDragDrop->UnitMergedEvent.Add([&] { ++merges; });
    simulation.TryMerging();
    // The frame lets the squads used up by the merges leave the board before it is read.
    world.StepFrames(1);
    EXPECT_EQ(Layout(), "1:Infantry 2, 4:Archer 0, 5:Archer 1");
    EXPECT_EQ(merges, 3) << "the drag component announces each of the three merges";
    simulation.SwapUnits();
    // Merging left gaps at slots 0, 2 and 3. Swapping also moves the squads up, from slots 1, 4
    // and 5 to 0, 1 and 2.
    EXPECT_EQ(Layout(), "0:Infantry 2, 1:Archer 0, 2:Archer 1");
    // Only the stored layout comes back at the next load.
    world.engine().FindObjectOfType<Battlefield>()->LoadNewBattle();
    world.StepFrames(1);
    EXPECT_EQ(Layout(), "0:Infantry 2, 1:Archer 0, 2:Archer 1");
}

TEST_F(GameplaySimulationTest, ALevelCountsItsLostBattlesAndThePurchasesOfAllItsTurns) {
    // Level 1 lost twice, then won; level 2, reached by the victory, won at its first battle. The money
    // before each turn decides how many of its five purchases go through (prices 10, 40, 70, 100, ...).
    Storage::BattlefieldLevel.SetValue(1);
    // 120 pays for exactly the first three purchases: 10 + 40 + 70.
    Storage::Money.SetValue(120);
    ASSERT_TRUE(world.LoadScene("Ostrel_SimulationScene"));
    GameplaySimulation& simulation = *world.engine().FindObjectOfType<GameplaySimulation>();
    Battlefield& battlefield = *world.engine().FindObjectOfType<Battlefield>();
    // The run plays levels 1 and 2 and would stop on reaching 3. As in the helper above, this is
    // set before the first frame.
    simulation.StopAtRound = 3;
    world.StepFrames(1);
    // Ends the running battle with the given outcome, then waits for the simulation to start the
    // next one by itself.
    auto fight = [&](bool won, int32_t moneyForTheNextTurn) {
        ASSERT_TRUE(battlefield.BattleInProgress) << "the turn starts the battle";
        battlefield.EndBattle(won);
        // Set after the battle has ended, so it replaces whatever money the battle left and the
        // next turn has exactly this amount to spend.
        Storage::Money.SetValue(moneyForTheNextTurn);
        // The wait is bounded: if no battle starts within 600 frames, the next check of
        // BattleInProgress fails instead of the test hanging.
        for (int i = 0; i < 600 && !battlefield.BattleInProgress; ++i)
            world.StepFrames(1);
    };
    fight(false, 100); // three bought before it
    fight(false, 0);   // one bought before it
    fight(true, 130);  // none bought before it
    // Three battles give one entry, because a level is recorded when it is won and not at each
    // attempt.
    ASSERT_EQ(simulation.Entries.size(), 1u);
    int lostLines = 0;
    for (const std::string& line : world.logLines())
        lostLines += line == "info: Player Lost" ? 1 : 0;
    EXPECT_EQ(lostLines, 2);
    EXPECT_EQ(simulation.Entries[0].Level, 1);
    EXPECT_EQ(simulation.Entries[0].Attempts, 2);
    // The price keeps rising from turn to turn: 100 buys only the fourth unit, and 0 buys nothing.
    EXPECT_EQ(simulation.Entries[0].UnitsBought, 4) << "3 + 1 + 0 over the level's three turns";
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 2);
    ASSERT_TRUE(battlefield.BattleInProgress) << "level 2 starts when the chest dialog comes up";
    // The entry is there as soon as the battle ends, so no frames are stepped and no further turn
    // is needed.
    battlefield.EndBattle(true);
    ASSERT_EQ(simulation.Entries.size(), 2u);
    EXPECT_EQ(simulation.Entries[1].Level, 2);
    // Attempts counts lost battles only, so a level won at the first try has 0.
    EXPECT_EQ(simulation.Entries[1].Attempts, 0);
    // The 130 left after the victory pays for the fifth purchase, whose price is 130, and for
    // nothing more.
    EXPECT_EQ(simulation.Entries[1].UnitsBought, 1);
}

// A lost battle's level is loaded again and fought at once; the defeat dialog shown over it is clicked
// through as soon as it has faded in, so it never holds a later victory dialog in the queue.
TEST_F(GameplaySimulationTest, TheRunClicksThroughTheDefeatDialog) {
    Storage::BattlefieldLevel.SetValue(1);
    ASSERT_TRUE(world.LoadScene("Ostrel_SimulationScene"));
    GameplaySimulation& simulation = *world.engine().FindObjectOfType<GameplaySimulation>();
    Battlefield& battlefield = *world.engine().FindObjectOfType<Battlefield>();
    simulation.StopAtRound = 3;
    world.StepFrames(1);
    ASSERT_TRUE(battlefield.BattleInProgress);
    battlefield.EndBattle(false);
    world.StepSeconds(1.5);
    EXPECT_TRUE(battlefield.BattleInProgress) << "the level is fought again at its load";
    EXPECT_NE(world.engine().FindObjectOfType<LevelFailedDialog>(), nullptr) << "over the reloaded board";
    world.StepSeconds(1.0);
    EXPECT_EQ(world.engine().FindObjectOfType<LevelFailedDialog>(), nullptr) << "continued";
    EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
}

TEST_F(GameplaySimulationTest, SwappingPutsGuardsThenInfantryThenTheRest) {
    GameplaySimulation& simulation = StartStopped();
    Place({{UnitType::Archer, 0}, {UnitType::Infantry, 0}, {UnitType::Guard, 0}});
    simulation.SwapUnits();
    EXPECT_EQ(Layout(), "0:Guard 0, 1:Infantry 0, 2:Archer 0");
    // Two guards of different levels and two kinds of the last group show that squads are not
    // sorted by level or kind within a group: Guard 0 stays ahead of Guard 2, and the Archer ahead
    // of the Bomber.
    Place({{UnitType::Archer, 1},
           {UnitType::Guard, 0},
           {UnitType::Bomber, 0},
           {UnitType::Infantry, 1},
           {UnitType::Guard, 2}});
    simulation.SwapUnits();
    EXPECT_EQ(Layout(), "0:Guard 0, 1:Guard 2, 2:Infantry 1, 3:Archer 1, 4:Bomber 0")
        << "each group keeps its order";
}

TEST_F(GameplaySimulationTest, TheTimeScaleIsTheEnginesOnly) {
    GameplaySimulation& simulation = StartStopped();
    EXPECT_FLOAT_EQ(Time::timeScale(), 10) << "the scene's TimeScale, set before the first frame";
    // A value other than the scene's 10 shows that the change takes effect while the scene is
    // running.
    simulation.ChangeTimeScale(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 4);
    EXPECT_FLOAT_EQ(world.engine().GetService<TweenEngine>().timeScale(), 1)
        << "tweened flights keep their proportion to unit movement";
    double before = Time::timeAsDouble();
    world.StepFrames(6);
    // Six frames of 1/60 s make 0.1 s. If the scale of 4 stretched headless frames, the difference
    // would be 0.4 s.
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.1, 1e-9) << "headless frames stay 1/60 s of game time";
}

} // namespace
} // namespace ostrel

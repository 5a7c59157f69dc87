// The play-through component on the shipped development scene: the turn's merge and arrangement, the
// stop, the CSV's bytes and the time scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "army/Board.h"
#include "army/GameplaySimulation.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/tween/TweenEngine.h"
#include "progression/ProgressionTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::string KindName(UnitType kind) {
    return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameplaySimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        ResetStatics();
        auto result = StoreDatabase::OpenInFolder(world.dataDir());
        ASSERT_TRUE(result.Ok()) << result.error;
        db = std::move(result.database);
        PlayerPrefs::Bind(db.get());
        PublisherSdk::SetDataFolder(world.dataDir());
        Application::SetPersistentDataPath(world.dataDir());
        ASSERT_EQ(world.LoadShippedContent(), "");
    }
    void TearDown() override {
        PublisherSdk::SetDataFolder({});
        PlayerPrefs::Bind(nullptr);
        ResetStatics();
    }
    static void ResetStatics() {
        ResetBattleStatics();
        ResetArmyStatics();
        ResetProgressionStatics();
    }
    // The development scene with the run stopping at its first load, so the test drives the turn's steps.
    GameplaySimulation& StartStopped() {
        Storage::BattlefieldLevel.SetValue(0);
        EXPECT_TRUE(world.LoadScene("Ostrel_SimulationScene"));
        GameplaySimulation* simulation = world.engine().FindObjectOfType<GameplaySimulation>();
        EXPECT_NE(simulation, nullptr);
        simulation->StopAtRound = 0;
        world.StepFrames(1);
        return *simulation;
    }
    Board& PlayerBoard() { return *world.engine().FindObjectOfType<GameplaySimulation>()->PlayerBoard; }
    void Place(const std::vector<std::pair<UnitType, int>>& squads) {
        PlayerBoard().ClearSlots();
        for (size_t i = 0; i < squads.size(); ++i)
            ASSERT_NE(
                PlayerBoard().SpawnSquad(squads[i].first, squads[i].second, PlayerBoard().Slots()[i], true),
                nullptr);
        world.StepFrames(1);
    }
    std::string Layout() {
        std::string text;
        for (Slot* slot : PlayerBoard().Slots())
            if (Squad* squad = slot->AssignedSquad())
                text += (text.empty() ? "" : ", ") + std::to_string(slot->Id) + ":" +
                        KindName(squad->UnitPrefab()->UnitType) + " " + std::to_string(squad->Level());
        return text;
    }

    test::TestWorld world;
    std::unique_ptr<StoreDatabase> db;
};

TEST_F(GameplaySimulationTest, StopAtOrBelowTheStoredLevelWritesTheHeaderAlone) {
    GameplaySimulation& simulation = StartStopped();
    EXPECT_TRUE(simulation.Finished());
    EXPECT_TRUE(GameplaySimulation::SimulationEnabled);
    EXPECT_EQ(ReadAll(world.dataDir() / "SimulationData.csv"), "Level;Attempts;UnitsBought\n");
    EXPECT_FALSE(world.engine().FindObjectOfType<Battlefield>()->BattleInProgress)
        << "no battle after the stop";
}

TEST_F(GameplaySimulationTest, TheMainSceneAPlayerGetsHasNoPlayThrough) {
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(1);
    EXPECT_EQ(world.engine().FindObjectOfType<GameplaySimulation>(), nullptr);
    EXPECT_FALSE(GameplaySimulation::SimulationEnabled) << "the battle start still tells the publisher";
}

TEST_F(GameplaySimulationTest, TheCsvHasExactlyTheseBytesAndReplacesAnOldFile) {
    GameplaySimulation& simulation = StartStopped();
    std::ofstream(world.dataDir() / "SimulationData.csv")
        << "an older and much longer file\nwith two lines\n";
    simulation.Entries = {{0, 0, 5}, {1, 2, 13}, {12, 0, 0}};
    simulation.SaveData();
    EXPECT_EQ(ReadAll(world.dataDir() / "SimulationData.csv"),
              "Level;Attempts;UnitsBought\n0;0;5\n1;2;13\n12;0;0\n");
}

TEST_F(GameplaySimulationTest, MergingChainsFourSquadsIntoOneAndLeavesOthersAlone) {
    GameplaySimulation& simulation = StartStopped();
    Place({{UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Infantry, 0},
           {UnitType::Archer, 0},
           {UnitType::Archer, 1}});
    simulation.TryMerging();
    world.StepFrames(1);
    EXPECT_EQ(Layout(), "1:Infantry 2, 4:Archer 0, 5:Archer 1");
    simulation.SwapUnits();
    EXPECT_EQ(Layout(), "0:Infantry 2, 1:Archer 0, 2:Archer 1");
    // Only the stored layout comes back at the next load.
    world.engine().FindObjectOfType<Battlefield>()->LoadNewBattle();
    world.StepFrames(1);
    EXPECT_EQ(Layout(), "0:Infantry 2, 1:Archer 0, 2:Archer 1");
}

TEST_F(GameplaySimulationTest, SwappingPutsGuardsThenInfantryThenTheRest) {
    GameplaySimulation& simulation = StartStopped();
    Place({{UnitType::Archer, 0}, {UnitType::Infantry, 0}, {UnitType::Guard, 0}});
    simulation.SwapUnits();
    EXPECT_EQ(Layout(), "0:Guard 0, 1:Infantry 0, 2:Archer 0");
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
    simulation.ChangeTimeScale(4);
    EXPECT_FLOAT_EQ(Time::timeScale(), 4);
    EXPECT_FLOAT_EQ(world.engine().GetService<TweenEngine>().timeScale(), 1)
        << "tweened flights keep their proportion to unit movement";
    double before = Time::timeAsDouble();
    world.StepFrames(6);
    EXPECT_NEAR(Time::timeAsDouble() - before, 0.1, 1e-9) << "headless frames stay 1/60 s of game time";
}

} // namespace
} // namespace ostrel

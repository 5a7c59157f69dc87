// A whole won battle in the shipped main scene, as a player plays it: the battle button, the fight,
// the victory dialog after its delay, and its Continue button leading to the next level.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/StaticState.h"
#include "platform/device/PublisherSdk.h"
#include "platform/input/Input.h"
#include "platform/storage/StoreDatabase.h"
#include "progression/ProgressionTypes.h"
#include "progression/VictoryDialog.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

void ResetRooms() {
    StaticState::ResetAll();
}

void Click(glm::vec2 at) {
    Input::QueueMouseMove(at);
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
}

TEST(MainSceneVictory, TheFirstBattleIsWonAndContinueLoadsTheNextLevel) {
    RegisterGameTypes();
    ResetRooms();
    test::TestWorld world;
    auto store = StoreDatabase::OpenInFolder(world.dataDir());
    ASSERT_TRUE(store.Ok()) << store.error;
    PlayerPrefs::Bind(store.database.get());
    PublisherSdk::SetDataFolder(world.dataDir());
    ASSERT_EQ(world.LoadShippedContent(), "");
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(2);

    Click({397, 116}); // the battle button at the bottom right of the 540 x 960 screen
    VictoryDialog* dialog = nullptr;
    for (int frame = 0; frame < 60 * 30 && !dialog; ++frame) {
        world.StepFrames(1);
        dialog = world.engine().FindObjectOfType<VictoryDialog>();
    }
    ASSERT_NE(dialog, nullptr) << "no victory within 30 s of game time";
    EXPECT_EQ(Storage::BattlefieldLevel.Value(), 1);
    world.StepSeconds(1.0); // the entrance

    Click({270, 480 + 40 - 120}); // Continue, below the panel's centre
    world.StepSeconds(3.0);
    EXPECT_EQ(world.engine().FindObjectOfType<VictoryDialog>(), nullptr) << "the dialog has gone";
    Battlefield* field = world.engine().FindObjectOfType<Battlefield>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->BattleInProgress);
    for (const std::string& line : world.logLines())
        EXPECT_NE(line.rfind("error:", 0), 0u) << line;
    PublisherSdk::SetDataFolder({});
    PlayerPrefs::Bind(nullptr);
    ResetRooms();
}

} // namespace
} // namespace ostrel

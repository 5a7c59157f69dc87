// The main scene's battle button, pressed as a player would: a mouse click through the input layer.
#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "army/ArmyTypes.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/storage/StoreDatabase.h"
#include "progression/ProgressionTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(MainSceneBattleButton, AClickOnTheButtonStartsTheBattle) {
    RegisterGameTypes();
    StaticState::ResetAll();
    test::TestWorld world;
    auto store = StoreDatabase::OpenInFolder(world.dataDir());
    ASSERT_TRUE(store.Ok()) << store.error;
    PlayerPrefs::Bind(store.database.get());
    ASSERT_EQ(world.LoadShippedContent(), "");
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepSeconds(0.5); // a button drops clicks in the first 0.2 s of the game
    Battlefield* field = world.engine().FindObjectOfType<Battlefield>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->BattleInProgress);

    // The button sits at the bottom right of the 540 x 960 screen, 250 x 112 pixels, 18 in and 60 up.
    Input::QueueMouseMove({397, 116});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_TRUE(field->BattleInProgress);
    PlayerPrefs::Bind(nullptr);
    StaticState::ResetAll();
}

} // namespace
} // namespace ostrel

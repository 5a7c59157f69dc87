// Launch as the game does it: the first scene decides on developer mode and the resolution, the
// initial scene applies the application settings, and the main scene follows. Run headless on the
// shipped content with a store of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/ShippedGameTest.h"
#include "army/ArmyTypes.h"
#include "battle/BattleTypes.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionTypes.h"
#include "shell/DeveloperTools.h"
#include "shell/InitialScript.h"
#include "shell/ResolutionScript.h"
#include "shell/SaveNoticeView.h"
#include "shell/ScreenshotTaker.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Follows a launch from the start scene to the main scene and checks what it leaves in the
// preferences, the log switch and the start-up statics. A test prepares the stored keys, Launch
// sets the window and loads the start scene, and further steps carry the game on while the test
// reads the active scene and the log lines. Keys that steer the launch must be stored before it.
// The log switch needs care throughout: the settings turn it off outside developer mode, and the
// lines of later scenes are heard only once it is on again.
class StartUpTest : public test::ShippedGameTest {
protected:
    // Both statics are cleared before the base fixture opens the store and again after its
    // teardown, so developer mode or a waiting notice passes neither into this test nor out of it.
    void SetUp() override {
        ResetStartUp();
        ShippedGameTest::SetUp();
    }
    void TearDown() override {
        ShippedGameTest::TearDown();
        ResetStartUp();
        // A launch outside developer mode ends with the log off, and the switch would stay that
        // way for the next test in the process.
        Log::SetEnabled(true);
    }
    // What start-up keeps outside the engine's static state.
    static void ResetStartUp() {
        DeveloperTools::DebugMode = false;
        SaveNoticeView::Pending.clear();
    }
    /// Launches at a window of `width` x `height` and runs `frames` frames.
    void Launch(int width, int height, int frames) {
        // The size comes first because the start scene works from it as soon as it runs. The
        // ASSERT leaves only this helper, so the calling test goes on after a failed load.
        Screen::SetSize(width, height);
        ASSERT_TRUE(world.LoadScene("Ostrel_StartScene"));
        world.StepFrames(frames);
    }
    std::string SceneName() { return world.engine().activeScene().name(); }
    std::vector<std::string> Problems() const {
        std::vector<std::string> lines;
        // Searching backwards from position 0 can match only at the very start, so a line that
        // mentions "error:" further on is not counted.
        for (const std::string& line : world.logLines())
            if (line.rfind("error:", 0) == 0 || line.rfind("warning:", 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST(ResolutionTarget, WideDisplaysAreLoweredToSevenTenthsButNotBelow800) {
    struct Case {
        int w, h, tw, th;
    };
    // Seven tenths of 1080 is 756, under the floor, so the width becomes 800 and the height
    // follows in proportion: 2340 * 800 / 1080 = 1733. For 1440 the result, 1008, is above the
    // floor, with 3040 * 0.7 = 2128. Widths of 800 and 540 stay as they are, so a narrow display
    // is not raised to the floor. Seven tenths of 2048 is 1433.6 and 1433 is wanted: the fraction
    // is dropped, not rounded.
    for (const Case& c :
         {Case{1080, 2340, 800, 1733}, Case{1440, 3040, 1008, 2128}, Case{800, 1280, 800, 1280},
          Case{540, 960, 540, 960}, Case{1536, 2048, 1075, 1433}}) {
        Resolution target = ResolutionScript::TargetFor(c.w, c.h);
        EXPECT_EQ(target.width, c.tw) << c.w << "x" << c.h;
        EXPECT_EQ(target.height, c.th) << c.w << "x" << c.h;
    }
}

TEST_F(StartUpTest, AFreshLaunchPassesBothScenesToTheMainSceneWithoutAProblem) {
    Launch(540, 960, 2);
    EXPECT_TRUE(world.Logged("Initial screen resolution: 540/960"));
    EXPECT_FALSE(DeveloperTools::DebugMode);
    EXPECT_EQ(world.engine().FindObjectOfType<DeveloperTools>(true), nullptr) << "the developer object goes";
    // The wait is split so that each scene can be seen: 0.2 s ends in the second scene and 0.3 s
    // more in the main one. One long step would pass over the settings before they could be
    // checked.
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.Logged("No need to change resolution."));
    EXPECT_EQ(SceneName(), "Ostrel_SecondScene");
    // Outside developer mode the settings switch the log off; the test wants to hear the main scene.
    EXPECT_FALSE(Log::Enabled());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Application::multiTouchEnabled());
    EXPECT_EQ(Tween::Service().tweenCapacity(), 500);
    EXPECT_EQ(Tween::Service().sequenceCapacity(), 300);
    Log::SetEnabled(true);
    world.StepSeconds(0.3);
    ASSERT_EQ(SceneName(), "Ostrel_MainScene");
    world.StepSeconds(2);
    EXPECT_NE(world.engine().FindObjectOfType<Battlefield>(), nullptr);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(StartUpTest, AWideWindowIsLoweredOnceTheBackendAppliesTheChange) {
    Launch(1080, 2340, 1);
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.Logged("Setting resolution to: 800/1733"));
    EXPECT_EQ(Screen::width(), 800) << "headless, a request becomes the render size at the next frame";
    EXPECT_TRUE(world.Logged("Resolution change successfull"));
    // A stored timeout makes later launches skip the change, so a change that succeeded must leave
    // no key behind.
    EXPECT_FALSE(PlayerPrefs::HasKey(ResolutionScript::RESOLUTION_TIMED_OUT_KEY));
    EXPECT_EQ(SceneName(), "Ostrel_SecondScene");
}

TEST_F(StartUpTest, AChangeThatNeverComesTimesOutAndIsNotTriedAgain) {
    Screen::SetApplier([](const Screen::Request&) {}); // a backend that never applies it
    Launch(1440, 3040, 1);
    // At 1.9 s the scene still waits and by 2.2 s it has given up, so the limit lies between the
    // two checks. A backend that stays silent delays the launch but does not hold it.
    world.StepSeconds(1.9);
    EXPECT_EQ(SceneName(), "Ostrel_StartScene");
    world.StepSeconds(0.3);
    EXPECT_TRUE(world.Logged("Resolution change timeout"));
    EXPECT_FALSE(world.Logged("Resolution change successfull"));
    EXPECT_EQ(PlayerPrefs::GetInt(ResolutionScript::RESOLUTION_TIMED_OUT_KEY, 0), 1);
    EXPECT_EQ(SceneName(), "Ostrel_SecondScene");

    // The next launch on this device goes straight on.
    world.ClearLog();
    // The second scene's settings switched the log off. Left off, the check for the absent line
    // below would pass without proving anything. The log was cleared so that lines of the first
    // launch cannot answer for this one; the store stays open, and the timeout key in it carries
    // over.
    Log::SetEnabled(true);
    Launch(1440, 3040, 1);
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.Logged("No need to change resolution."));
    EXPECT_FALSE(world.Logged("Setting resolution to"));
}

TEST_F(StartUpTest, ForcedDeveloperModeWaitsForTheConfirmationButton) {
    PlayerPrefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, 1);
    Log::SetEnabled(false); // as the game starts: developer mode is what switches the log on
    Launch(540, 960, 1);
    EXPECT_TRUE(Log::Enabled());
    // An ordinary launch leaves this scene within about 0.2 s, so after three seconds it is the
    // confirmation that holds it.
    world.StepSeconds(3);
    EXPECT_EQ(SceneName(), "Ostrel_StartScene");
    EXPECT_TRUE(DeveloperTools::DebugMode);
    EXPECT_FALSE(world.Logged("No need to change resolution."));
    ResolutionScript* script = world.engine().FindObjectOfType<ResolutionScript>();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->developerConfirmationButton->activeSelf());

    // The CONTINUE button sits at the centre, 120 pixels below it.
    Input::QueueMouseMove({270, 480 - 120});
    // Move, press and release are queued together, so a single frame must handle the whole click.
    // The pointer is at (270, 360) in the 540x960 window, with y growing upwards.
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_FALSE(script->WaitingForConfirmation());
    world.StepSeconds(0.2);
    EXPECT_EQ(SceneName(), "Ostrel_SecondScene");
    EXPECT_TRUE(Log::Enabled()) << "developer mode keeps the log";
    world.StepSeconds(0.3);
    EXPECT_EQ(SceneName(), "Ostrel_MainScene");
    EXPECT_NE(world.engine().FindObjectOfType<DeveloperTools>(), nullptr) << "the panel lives on";
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(StartUpTest, ScreenshotsAreNumberedOnAcrossLaunchesIntoTheDataFolder) {
    PlayerPrefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, 1);
    Log::SetEnabled(false); // as the game starts: developer mode is what switches the log on
    Launch(540, 960, 1);
    EXPECT_TRUE(Log::Enabled());
    ScreenshotTaker* taker = world.engine().FindObjectOfType<ScreenshotTaker>();
    ASSERT_NE(taker, nullptr);
    // The key holds the last number used: from 2, the two shots become 3 and 4, and the key ends
    // at 4.
    PlayerPrefs::SetInt(ScreenshotTaker::SCREENSHOT_ID_KEY, 2); // two taken at an earlier launch
    // Drops requests already waiting, so the list read below holds only those of the key presses.
    ScreenCapture::TakePending();
    // Press, release and press each get their own frame, so the second press counts as a new one
    // and not as the key still held.
    Input::QueueKey(KeyCode::F5, true);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::F5, false);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::F5, true);
    world.StepFrames(1);
    std::vector<std::string> asked = ScreenCapture::TakePending();
    EXPECT_EQ(asked, (std::vector<std::string>{(world.dataDir() / "screenshot (540x960) 3.png").string(),
                                               (world.dataDir() / "screenshot (540x960) 4.png").string()}));
    EXPECT_EQ(PlayerPrefs::GetInt(ScreenshotTaker::SCREENSHOT_ID_KEY), 4);
}

TEST_F(StartUpTest, DeletingThePreferencesAlsoForgetsTheBoardSoTheNextLaunchIsAFirstLaunch) {
    Storage::BattlefieldLevel.SetValue(5);
    PlayerPrefs::SetInt(ResolutionScript::RESOLUTION_TIMED_OUT_KEY, 1);
    // This counter lives in the save store, apart from the preferences; deleting the preferences
    // alone would leave it behind.
    PlayerPrefs::Saves()->SetInt("UnitSpawnerTimesBought", 4);
    PlayerPrefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, 1);
    Log::SetEnabled(false); // as the game starts: developer mode is what switches the log on
    Launch(540, 960, 1);
    EXPECT_TRUE(Log::Enabled());
    DeveloperTools* tools = world.engine().FindObjectOfType<DeveloperTools>();
    ASSERT_NE(tools, nullptr);
    tools->Dev_DeletePreferences();
    EXPECT_FALSE(PlayerPrefs::HasKey("BattlefieldLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey(ResolutionScript::RESOLUTION_TIMED_OUT_KEY));
    EXPECT_FALSE(PlayerPrefs::Saves()->KeyExists("UnitSpawnerTimesBought"));
}

TEST_F(StartUpTest, ADamagedSaveIsToldInTheWindowWhenTheMainSceneStarts) {
    // Set after SetUp has cleared it, standing for the report of a damaged store.
    SaveNoticeView::Pending =
        "Your saved progress could not be read, so a new save was started. The old save "
        "was kept as /data/save.db.damaged-20261225T093027Z.";
    ASSERT_TRUE(world.LoadScene("Ostrel_MainScene"));
    world.StepFrames(1);
    SaveNoticeView* notice = world.engine().FindObjectOfType<SaveNoticeView>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->panel->activeSelf());
    // The player reads the scene's words, not the store's report with its file name.
    EXPECT_EQ(
        notice->messageText->text(),
        "Your saved progress could not be read,\nso a new game was started.\nThe old save was kept aside.");
    // Emptied once shown, so loading the main scene again does not repeat the notice.
    EXPECT_TRUE(SaveNoticeView::Pending.empty());
    world.StepSeconds(SaveNoticeView::SHOW_SECONDS + 0.1);
    EXPECT_FALSE(notice->panel->activeSelf());
}

} // namespace
} // namespace ostrel

// The settings dialog of the shipped main scene, pressed through the input queue as a player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenTaps.h"
#include "app/ArmyScene.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Browser.h"
#include "platform/device/PublisherSdk.h"
#include "platform/input/Input.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ScreenTextAnimation.h"
#include "progression/ProgressionTypes.h"
#include "shell/AppVersion.h"
#include "shell/AudioManager.h"
#include "shell/DialogMgr.h"
#include "shell/GameSettings.h"
#include "shell/OstrelConstants.h"
#include "shell/ResolutionScript.h"
#include "shell/SettingsDialog.h"

namespace ostrel {
namespace {

// Runs the main scene with the browser launcher replaced by a recorder, so tapped links end up in
// `opened` and no real browser starts. Teardown fails the test on any logged problem other than
// `expectedProblem`.
class SettingsDialogTest : public test::ArmySceneTest {
protected:
    void SetUp() override {
        ArmySceneTest::SetUp();
        // The last argument is taken as the address. Returning true tells the caller that the
        // browser started; one test swaps in a launcher that returns false.
        Browser::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        StartScene();
        world.StepFrames(1);
    }
    void TearDown() override {
        std::vector<std::string> problems = Problems();
        // Only a line equal to `expectedProblem` in full is forgiven, so a test that provokes an
        // error must spell out the whole line.
        std::erase_if(problems, [this](const std::string& line) { return line == expectedProblem; });
        EXPECT_EQ(problems, std::vector<std::string>{});
        // The launcher set in SetUp captures `this`, so it has to be dropped before the fixture
        // goes away.
        Browser::SetLauncher({});
        ArmySceneTest::TearDown();
        // The log switch is global, and the developer mode test turns it off. Restoring it here
        // covers a test that stops early at a failed ASSERT.
        Log::SetEnabled(true);
    }
    // Resolves a path whose first part is the name of a root object. For
    // "MainCanvas/BeforeBattleOnlyPanel/SettingsButton" the root is MainCanvas, and the text from
    // index 11 on goes to Transform::Find. The "/" added to the name keeps a root called "Main"
    // from matching. If the rest is not found under one root, the search goes on with the next.
    GameObject* Find(const std::string& path) {
        Transform* found = nullptr;
        for (GameObject* root : world.engine().activeScene().GetRootGameObjects()) {
            const std::string name = root->GetName();
            if (path == name) return root;
            if (path.rfind(name + "/", 0) == 0 &&
                (found = root->transform()->Find(path.substr(name.size() + 1))))
                return found->gameObject();
        }
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
    // Returns null when no dialog is open, which the closing tests rely on.
    SettingsDialog* Dialog() { return world.engine().FindObjectOfType<SettingsDialog>(); }
    std::string expectedProblem; // the one error line a test provokes
    Text* StateLabel(SettingsDialog* dialog, const std::string& row) {
        return Part(dialog, row + "/Visual/State")->GetComponent<Text>();
    }
    /// Opens the dialog with the settings button and waits until every row is in place.
    SettingsDialog* Open() {
        // The settings button sits on the before-battle panel, so this works only in that phase
        // and with no dialog already open. The two seconds outlast the pop-in of the rows, so
        // later taps hit them at their final places.
        taps.Tap(Find("MainCanvas/BeforeBattleOnlyPanel/SettingsButton"));
        world.StepSeconds(2);
        SettingsDialog* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // The path is relative to the dialog, not to the scene root as in Find. A missing part is
    // recorded as a failure and returned as null.
    GameObject* Part(SettingsDialog* dialog, const std::string& path) {
        Transform* t = dialog->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    // Keeps a reference to the base fixture's world, which is constructed before this member.
    test::ScreenTaps taps{world};
    std::vector<std::string> opened;
};

TEST_F(SettingsDialogTest, EachSwitchIsStoredAndMirroredAtOnceAndItsIconDims) {
    // Pointers to members let the sound and vibration rows run through the same steps: the stored
    // property, its mirror in GameSettings and the icon in the dialog.
    struct Case {
        const char* row;
        PersistenceStorage::BoolProperty* stored;
        bool (GameSettings::*mirror)() const;
        Ref<Image> SettingsDialog::*icon;
    };
    for (const Case& c : {Case{"Panel/SoundRow", &Storage::SoundEnabled, &GameSettings::SoundEnabled,
                               &SettingsDialog::soundIcon},
                          Case{"Panel/VibrationRow", &Storage::VibrationEnabled,
                               &GameSettings::VibrationEnabled, &SettingsDialog::vibrationIcon}}) {
        SCOPED_TRACE(c.row);
        SettingsDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        // The first check also fixes the default: with nothing changed yet, the switch is on.
        EXPECT_EQ((dialog->*c.icon)->color(), SettingsDialog::IconActive());
        taps.Tap(Part(dialog, c.row));
        EXPECT_FALSE(c.stored->Value());
        EXPECT_FALSE((GameSettings::Instance()->*c.mirror)());
        EXPECT_EQ((dialog->*c.icon)->color(), SettingsDialog::IconInactive());
        EXPECT_EQ(StateLabel(dialog, c.row)->text(), "OFF") << "said plainly, not only dimmed";
        EXPECT_EQ(StateLabel(dialog, c.row)->color(), dialog->OffColor);
        world.StepSeconds(0.25); // a button counts two clicks under 200 ms apart once
        taps.Tap(Part(dialog, c.row));
        EXPECT_TRUE(c.stored->Value());
        EXPECT_TRUE((GameSettings::Instance()->*c.mirror)());
        EXPECT_EQ((dialog->*c.icon)->color(), SettingsDialog::IconActive());
        EXPECT_EQ(StateLabel(dialog, c.row)->text(), "ON");
        taps.Tap(Part(dialog, "Panel/CloseButton"));
        // Gives the dialog time to go away before the next case taps the settings button again.
        world.StepSeconds(0.5);
    }
}

TEST_F(SettingsDialogTest, WithSoundOffTheNextEffectIsDroppedAndAReopenedDialogShowsItOff) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    AudioSource* music = AudioManager::Instance()->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying()) << "the battle music loops from the start";
    EXPECT_FALSE(music->mute());
    taps.Tap(Part(dialog, "Panel/SoundRow"));
    // No frame runs between this request and the check of the queue, so an empty queue means the
    // request was refused, not that a later frame used it up.
    AudioManager::Instance()->Play(FxType::MergeSound, FxPlayMode::FRAME, 1, 1);
    EXPECT_TRUE(AudioManager::Instance()->queuedRequests().empty());
    EXPECT_TRUE(music->mute()) << "the music follows the sound switch";
    taps.Tap(Part(dialog, "Panel/CloseButton"));
    world.StepSeconds(0.5);
    // The dialog is looked up anew, since a closed one is no longer found in the scene. The
    // vibration icon is checked as well, to show that switching off sound left the other switch
    // alone.
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->soundIcon->color(), SettingsDialog::IconInactive());
    EXPECT_EQ(dialog->vibrationIcon->color(), SettingsDialog::IconActive());
    // Switching sound back on must unmute the same music source, without a restart.
    taps.Tap(Part(dialog, "Panel/SoundRow"));
    EXPECT_FALSE(music->mute());
}

TEST_F(SettingsDialogTest, AfterARestartWithSoundOffTheMusicStartsMuted) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    taps.Tap(Part(dialog, "Panel/SoundRow"));
    Restart();
    // Fetched after Restart, because objects from the earlier run must not be used any more. The
    // muted state can then come only from the stored setting.
    AudioSource* music = AudioManager::Instance()->musicAudioSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(GameSettings::Instance()->SoundEnabled());
}

TEST_F(SettingsDialogTest, TheCloseButtonHidesTheDialogAndFreesTheDialogManager) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(DialogMgr::Instance()->AreThereActiveDialogs);
    taps.Tap(Part(dialog, "Panel/CloseButton"));
    world.StepSeconds(0.5);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs) << "dragging and the next dialogs may go on";
}

TEST_F(SettingsDialogTest, TheRowsPopInOneAfterAnotherRisingIntoPlace) {
    // Taps the button directly, because Open would step two seconds and the animation would be
    // over before the first measurement.
    taps.Tap(Find("MainCanvas/BeforeBattleOnlyPanel/SettingsButton"));
    SettingsDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_GE(dialog->objectsToScale.size(), 3u);
    auto scale = [&](size_t i) { return dialog->objectsToScale[i]->transform()->localScale().x; };
    // The rows wait 200 units low and start growing one after another, ROW_STAGGER apart; all of them
    // are in place well within a second.
    std::vector<float> low;
    // The start heights are taken before the sampling loop steps any frames, while the rows still
    // wait at their low position. The rise is measured against them at the end.
    for (const Ref<GameObject>& row : dialog->objectsToScale)
        low.push_back(row->transform()->position().y);
    const size_t rows = dialog->objectsToScale.size();
    // -1 marks a row that has not started growing; the first frame with a scale above zero
    // replaces it once.
    std::vector<int> started(rows, -1);
    // The last row starts after (rows - 1) staggers and then needs its full duration. At 60 frames
    // a second this gives the frame count, plus two frames of slack. Staying under 45 leaves at
    // most 42 whole frames for the animation itself, about 0.7 seconds.
    const int settled =
        static_cast<int>(((rows - 1) * SettingsDialog::ROW_STAGGER + SettingsDialog::ROW_DURATION) * 60) + 2;
    EXPECT_LT(settled, 45) << "quick";
    // The scales are sampled before each step, so a row that is already growing on entry is
    // recorded as frame 0.
    for (int frame = 0; frame < settled; ++frame) {
        for (size_t i = 0; i < rows; ++i)
            if (started[i] < 0 && scale(i) > 0) started[i] = frame;
        world.StepFrames(1);
    }
    // A start is seen only on a whole frame, so the gap between two rows can be off by one frame.
    // The extra 0.01 absorbs floating-point error.
    for (size_t i = 1; i < rows; ++i)
        EXPECT_NEAR(started[i] - started[i - 1], SettingsDialog::ROW_STAGGER * 60, 1.01) << "row " << i;
    for (size_t i = 0; i < rows; ++i) {
        EXPECT_FLOAT_EQ(scale(i), 1.0f) << i;
        EXPECT_NEAR(dialog->objectsToScale[i]->transform()->position().y - low[i], SettingsDialog::ROW_RISE,
                    0.01)
            << "row " << i << " rose";
    }
    // In place: every row is where the layout puts it, inside the panel and apart from the others.
    for (size_t i = 1; i < dialog->objectsToScale.size(); ++i)
        EXPECT_FALSE(test::ScreenTaps::BoxOf(dialog->objectsToScale[i - 1].Get())
                         .Overlaps(test::ScreenTaps::BoxOf(dialog->objectsToScale[i].Get())))
            << i;
}

TEST_F(SettingsDialogTest, TheLinksOpenTheStudiosPagesInTheBrowser) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (const char* button : {"Panel/PrivacyPolicyRow", "Panel/LikeUsRow/FacebookButton",
                               "Panel/LikeUsRow/InstagramButton", "Panel/StudioLogo"})
        taps.Tap(Part(dialog, button));
    // Comparing the whole list checks the order as well, and that each tap opened exactly one
    // page.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          OstrelConstants::OSTREL_PRIVACY_POLICY_URL(), OstrelConstants::OSTREL_FB_PAGE_URL(),
                          OstrelConstants::OSTREL_IG_PAGE_URL(), OstrelConstants::OSTREL_GAMES_PAGE_URL()}));
}

// A page whose address content leaves empty has no row (the like-us row goes with its last button),
// and a browser that cannot be started is told with the floating message.
TEST_F(SettingsDialogTest, EmptyAddressesHideTheirRowsAndAFailedBrowserIsTold) {
    // Sets the named addresses of the loaded links asset, keeping what they were.
    struct Addresses : FieldVisitor {
        std::map<std::string, std::string> set;
        std::map<std::string, std::string> before;
        // Called by Fields for the fields of the links asset. The cast holds only while those
        // fields are strings, so adding a field of another type means checking the FieldType here.
        // The old value is saved before it is overwritten.
        void Field(const char* name, void* value, const FieldType&) override {
            auto* text = static_cast<std::string*>(value);
            before[name] = *text;
            // Testing count first leaves unnamed fields alone; `set[name]` by itself would insert
            // an empty string and wipe them.
            if (set.count(name)) *text = set[name];
        }
    };
    // Edits the shared asset in place, which is why the const has to be cast away. It returns the
    // earlier values of the visited fields, so passing that result back in undoes the change.
    auto change = [](std::map<std::string, std::string> values) {
        Addresses addresses;
        addresses.set = std::move(values);
        const_cast<OstrelConstants*>(OstrelConstants::Instance())->Fields(addresses);
        return addresses.before;
    };
    struct Case {
        std::set<std::string> emptied;
        std::vector<std::string> hidden;
    };
    const std::vector<std::string> rows = {"Panel/PrivacyPolicyRow", "Panel/LikeUsRow",
                                           "Panel/LikeUsRow/FacebookButton",
                                           "Panel/LikeUsRow/InstagramButton", "Panel/StudioLogo"};
    // The second case empties one of the two like-us addresses, so only its button goes and the
    // row stays. The third empties both, and then the row must go too.
    for (const Case& c :
         {Case{{"OSTREL_PRIVACY_POLICY_URL"}, {"Panel/PrivacyPolicyRow"}},
          Case{{"OSTREL_FB_PAGE_URL"}, {"Panel/LikeUsRow/FacebookButton"}},
          Case{{"OSTREL_FB_PAGE_URL", "OSTREL_IG_PAGE_URL"},
               {"Panel/LikeUsRow", "Panel/LikeUsRow/FacebookButton", "Panel/LikeUsRow/InstagramButton"}},
          Case{{"OSTREL_GAMES_PAGE_URL"}, {"Panel/StudioLogo"}}}) {
        SCOPED_TRACE(*c.emptied.begin());
        Restart();
        ASSERT_NE(OstrelConstants::Instance(), nullptr);
        std::map<std::string, std::string> empty;
        for (const std::string& name : c.emptied)
            empty[name] = "";
        // The addresses have to be empty before the dialog is opened, so that it shows its rows
        // according to them.
        const std::map<std::string, std::string> kept = change(empty);
        SettingsDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        for (const std::string& row : rows) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), row) != c.hidden.end();
            // activeSelf reads the object's own flag. A button inside a hidden row would count as
            // inactive in the hierarchy anyway, which would hide whether it had been switched off
            // itself.
            EXPECT_EQ(Part(dialog, row)->activeSelf(), !hidden) << row;
        }
        taps.Tap(Part(dialog, "Panel/CloseButton"));
        world.StepSeconds(0.5);
        // The next case must start from the full set of addresses, so the kept values go back in
        // before it begins.
        change(kept);
    }

    Restart();
    // Returning false plays the part of a browser that cannot be started.
    Browser::SetLauncher([](const std::vector<std::string>&) { return false; });
    // Set before the tap that provokes the error, so that TearDown forgives this line and no
    // other.
    expectedProblem = "error: Could not start a browser for " + OstrelConstants::OSTREL_PRIVACY_POLICY_URL();
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    taps.Tap(Part(dialog, "Panel/PrivacyPolicyRow"));
    world.StepFrames(2);
    bool told = false;
    // The text alone is not enough: the message object could carry it while hidden, so it must
    // also be active in the hierarchy.
    for (Text* text : world.engine().FindObjectsOfType<Text>())
        told = told || (text->text() == dialog->BrowserFailedText && text->gameObject()->activeInHierarchy());
    EXPECT_TRUE(told) << "the floating message says \"" << dialog->BrowserFailedText << "\"";
    // With an empty text the loop above would match any blank label on the screen and prove
    // nothing.
    EXPECT_FALSE(dialog->BrowserFailedText.empty());
}

// The back key (Escape) closes the settings, which hold nothing to lose; the version shown is the
// game's one version number, the one `ostrel --version` prints.
TEST_F(SettingsDialogTest, TheBackKeyClosesItAndItShowsTheGamesVersion) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Part(dialog, "Panel/Version")->GetComponent<Text>()->text(),
              std::string("Version ") + AppVersion());
    // The press and the release are queued in separate frames, so the game sees the key held down
    // for one frame.
    Input::QueueKey(KeyCode::Escape, true);
    world.StepFrames(1);
    Input::QueueKey(KeyCode::Escape, false);
    world.StepSeconds(0.5);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(DialogMgr::Instance()->AreThereActiveDialogs);
}

TEST_F(SettingsDialogTest, HoldingTheVersionTextFlipsTheForcedDeveloperModeAndATapDoesNot) {
    SettingsDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    GameObject* version = Part(dialog, "Panel/Version");
    taps.Tap(version);
    // Asks whether the key exists, since reading its value would not tell a setting that was never
    // written from one written as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(ResolutionScript::DeveloperModeForcedByUserKey));
    taps.Hold(version, 2.2);
    EXPECT_EQ(PlayerPrefs::GetInt(ResolutionScript::DeveloperModeForcedByUserKey), 1);
    EXPECT_TRUE(Log::Enabled());
    EXPECT_TRUE(world.Logged("DeveloperModeForced set to 1"));
    // The new value also floats over the middle of the screen, above the dialog.
    ASSERT_NE(ScreenTextAnimation::Instance(), nullptr);
    EXPECT_TRUE(ScreenTextAnimation::Instance()->gameObject()->activeInHierarchy());
    EXPECT_EQ(ScreenTextAnimation::Instance()->messageText->text(), "DeveloperModeForced set to 1");
    // The second hold starts from 1, so a single flip must end at 0. It also shows that lifting
    // the pointer made the text ready for another press.
    taps.Hold(version, 5); // one flip per press, however long it is held
    EXPECT_EQ(PlayerPrefs::GetInt(ResolutionScript::DeveloperModeForcedByUserKey), 0);
    EXPECT_FALSE(Log::Enabled()) << "the log follows the new value at once";
    Log::SetEnabled(true);
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"

namespace ostrel {
namespace {

using test::ShellWorld;

const char* kSettingsScene =
    R"({"objects": [{"name": "Settings", "components": [{"type": "GameSettings"}]}]})";

TEST(GameSettings, FreshInstallationHasBothSwitchesOnAndWritesNothing) {
    ShellWorld shell;
    GameSettings* settings = shell.AddSettings();
    EXPECT_TRUE(settings->SoundEnabled());
    EXPECT_TRUE(settings->VibrationEnabled());
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_enabled"));
    EXPECT_FALSE(PlayerPrefs::HasKey("vibration_enabled"));
}

// What an earlier run stored is what the scene's mirror reads, before the first frame runs.
TEST(GameSettings, SwitchesStoredInAnEarlierRunAreReadAtCreation) {
    struct Case {
        bool sound, vibration;
    } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        ShellWorld shell;
        Storage::SoundEnabled.SetValue(c.sound);
        Storage::VibrationEnabled.SetValue(c.vibration);
        shell.ReopenStore(); // the next run
        ASSERT_EQ(shell.world.LoadContent({{"scenes/Main", kSettingsScene}}), "");
        ASSERT_TRUE(shell.world.LoadScene("Main"));
        GameSettings* settings = GameSettings::Instance();
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->SoundEnabled(), c.sound);
        EXPECT_EQ(settings->VibrationEnabled(), c.vibration);
    }
}

// The mirror is filled once per creation; setting it alone stores nothing, so the next load of the
// scene reads the stored switch again.
TEST(GameSettings, TheMirrorAloneStoresNothing) {
    ShellWorld shell;
    ASSERT_EQ(shell.world.LoadContent({{"scenes/Main", kSettingsScene}}), "");
    ASSERT_TRUE(shell.world.LoadScene("Main"));
    GameSettings::Instance()->SetSoundEnabled(false);
    GameSettings::Instance()->SetVibrationEnabled(false);
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_enabled"));
    shell.world.StepFrames(1);
    Storage::VibrationEnabled.SetValue(false); // as the settings dialog does, beside the mirror
    ASSERT_TRUE(shell.world.LoadScene("Main"));
    EXPECT_TRUE(GameSettings::Instance()->SoundEnabled());
    EXPECT_FALSE(GameSettings::Instance()->VibrationEnabled());
}

} // namespace
} // namespace ostrel

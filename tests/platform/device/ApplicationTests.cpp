/*
 * Covers the application-wide settings: the platform and its desktop, mobile and editor answers,
 * the frame, sleep, quality and touch values, and the log switch. The settings are static, but a
 * new test world starts them from their defaults, so each test builds its own world before
 * touching them. Invalid values leave the old setting in place and log one line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

TEST(ApplicationTest, ALinuxBuildReportsADesktopPlatform) {
    test::TestWorld world;
#if defined(__linux__) && !defined(__ANDROID__)
    // Android builds define __linux__ as well, hence the second half of the condition.
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
#endif
    EXPECT_TRUE(Application::isDesktopPlatform());
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());
}

TEST(ApplicationTest, EveryPlatformIsEitherDesktopOrMobile) {
    struct Case {
        RuntimePlatform platform;
        bool desktop, editor;
    };
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer, true, false},   {RuntimePlatform::WindowsPlayer, true, false},
        {RuntimePlatform::OSXPlayer, true, false},     {RuntimePlatform::Android, false, false},
        {RuntimePlatform::IPhonePlayer, false, false}, {RuntimePlatform::LinuxEditor, true, true},
        {RuntimePlatform::WindowsEditor, true, true},  {RuntimePlatform::OSXEditor, true, true},
    };
    test::TestWorld world;
    // The table must have as many rows as the enum has described entries. A platform added to the
    // enum fails here until it gets a row, instead of going untested.
    ASSERT_EQ(DescribeEnum(RuntimePlatform{}).Entries().size(), std::size(cases))
        << "a platform without a case";
    for (const Case& c : cases) {
        Application::SetPlatform(c.platform);
        EXPECT_EQ(Application::isDesktopPlatform(), c.desktop)
            << DescribeEnum(c.platform).NameOf(int(c.platform));
        // Mobile is expected to be the exact opposite of desktop, so no platform may be both or
        // neither. Editors count as desktop.
        EXPECT_EQ(Application::isMobilePlatform(), !c.desktop);
        EXPECT_EQ(Application::isEditor(), c.editor);
    }
}

TEST(ApplicationTest, ANewEngineStartsFromTheDefaults) {
    {
        // The scope ends this world before the next one is built, so the checks below see what a
        // second engine starts with and not what the first left behind.
        test::TestWorld world;
        Application::SetPlatform(RuntimePlatform::Android);
        Application::SetMultiTouchEnabled(false);
        Application::SetTargetFrameRate(60);
        Application::SetPersistentDataPath(world.dataDir());
    }
    test::TestWorld world;
    // The default platform is the one the program was built for, so it is compared with
    // BuildPlatform and not with a fixed value.
    EXPECT_EQ(Application::platform(), Application::BuildPlatform());
    EXPECT_TRUE(Application::multiTouchEnabled());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::persistentDataPath().empty());
}

TEST(ApplicationTest, StartUpSettingsAreKept) {
    test::TestWorld world;
    // The constant equals -2, which the check below spells out as a number.
    Application::SetSleepTimeout(Application::SLEEP_SYSTEM_SETTING);
    Application::SetTargetFrameRate(60);
    Application::SetQualityLevel(0, true);
    Application::SetVSyncCount(1);
    Application::SetMultiTouchEnabled(false);
    EXPECT_EQ(Application::sleepTimeout(), -2);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::qualityLevel(), 0);
    EXPECT_EQ(Application::vSyncCount(), 1);
    EXPECT_FALSE(Application::multiTouchEnabled());
    // Nothing in this test sets reachability: a local network is what is reported without any
    // setup.
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(ApplicationTest, OutOfRangeSettingsAreRefusedWithOneLineAndTheOldValueStays) {
    // The message is a fragment of the expected log line, and unchanged compares the setting with
    // its default, because each case starts in a new world.
    struct Case {
        const char* message;
        std::function<void()> set;
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"target frame rate", [] { Application::SetTargetFrameRate(0); },
         [] { return Application::targetFrameRate() == -1; }},
        {"vsync count", [] { Application::SetVSyncCount(-1); },
         [] { return Application::vSyncCount() == 1; }},
        {"quality level", [] { Application::SetQualityLevel(-3); },
         [] { return Application::qualityLevel() == 0; }},
        {"sleep timeout", [] { Application::SetSleepTimeout(-5); },
         [] { return Application::sleepTimeout() == -2; }},
    };
    for (const Case& c : cases) {
        // A world for each case keeps the log to what this one call wrote, so a count of one line
        // is meaningful.
        test::TestWorld world;
        c.set();
        EXPECT_TRUE(c.unchanged()) << c.message;
        EXPECT_EQ(world.logLines().size(), 1u) << c.message;
        EXPECT_TRUE(world.Logged(c.message));
    }
}

TEST(ApplicationTest, TheLogSwitchIsTheEnginesLog) {
    test::TestWorld world;
    Application::SetLogEnabled(false);
    EXPECT_FALSE(Log::Enabled());
    // A message logged while the switch is off is dropped, not held back: switching the log on
    // again does not bring it up.
    Log::Error("hidden");
    Application::SetLogEnabled(true);
    EXPECT_TRUE(Application::logEnabled());
    Log::Error("shown");
    EXPECT_FALSE(world.Logged("hidden"));
    EXPECT_TRUE(world.Logged("shown"));
}

} // namespace
} // namespace ostrel

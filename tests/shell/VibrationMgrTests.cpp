/*
 * Checks how haptic requests travel from the static VibrationMgr calls to the records kept in
 * place of the haptic library. Each test that sends requests builds its own ShellWorld, makes the
 * calls and then reads shell.haptics().records(). The repeated vibration is a routine, so its test
 * also needs a host to run it and stepped time to carry it through its delays.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ShellWorld.h"
#include "platform/core/Time.h"
#include "shell/VibrationMgr.h"

namespace ostrel {
namespace {

using test::ShellWorld;
using Kind = HapticRecordKind;
using V = VibrationType;
using P = HapticPreset;

// The codes follow the enum values up to 6, but None is 7 here and 9 in the library, so a plain
// cast would be wrong for it. Values outside 0 to 7, such as -1, 8 and 1000, come back as Failure.
TEST(VibrationMgr, ToTypeMapsToTheLibraryCodes) {
    struct Case {
        int value;
        P preset;
        int code;
    } cases[] = {
        {0, P::Selection, 0},   {1, P::Success, 1},      {2, P::Warning, 2},     {3, P::Failure, 3},
        {4, P::LightImpact, 4}, {5, P::MediumImpact, 5}, {6, P::HeavyImpact, 6}, {7, P::None, 9},
        {8, P::Failure, 3},     {-1, P::Failure, 3},     {1000, P::Failure, 3},
    };
    for (const Case& c : cases) {
        P preset = VibrationMgr::ToType(static_cast<V>(c.value));
        EXPECT_EQ(preset, c.preset) << c.value;
        EXPECT_EQ(static_cast<int>(preset), c.code) << c.value;
    }
}

// With vibration off nothing reaches the library, except stopping a continuous haptic.
TEST(VibrationMgr, TheVibrationSwitchGatesEveryRequestButStop) {
    struct Case {
        const char* what;
        void (*request)();
        Kind kind;
        bool gated;
    } cases[] = {
        {"Vibrate", [] { VibrationMgr::Vibrate(V::HeavyImpact); }, Kind::Preset, true},
        {"VibrateTransient", [] { VibrationMgr::VibrateTransient(0.2f, 0.3f); }, Kind::Transient, true},
        {"ContinousHaptic", [] { VibrationMgr::ContinousHaptic(0.5f, 0.6f, 1.5f); }, Kind::Continuous, true},
        {"StopContinousHaptic", [] { VibrationMgr::StopContinousHaptic(); }, Kind::StopContinuous, false},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            // A new world for each pass keeps the counts below exact: records from one request or
            // switch setting cannot add to the next.
            ShellWorld shell;
            shell.AddSettings()->SetVibrationEnabled(on);
            c.request();
            // The condition groups as (on || !gated): with the switch off, Vibrate expects 0
            // records and StopContinousHaptic still expects 1.
            size_t expected = on || !c.gated ? 1u : 0u;
            EXPECT_EQ(shell.haptics().records().size(), expected) << c.what << (on ? " on" : " off");
            EXPECT_EQ(shell.haptics().Count(c.kind), expected) << c.what;
        }
    }
}

// Each request is written down with what the library would be told.
TEST(VibrationMgr, EveryRequestIsRecordedWithItsParameters) {
    ShellWorld shell;
    shell.AddSettings();
    // Moves the clock on before the requests; no frame runs between them and the time check below,
    // so both see the same time.
    shell.world.StepFrames(3);
    VibrationMgr::Vibrate(V::None);
    VibrationMgr::VibrateTransient(0.2f, 0.3f);
    VibrationMgr::ContinousHaptic(0.5f, 0.6f, 1.5f);
    VibrationMgr::StopContinousHaptic();
    const auto& r = shell.haptics().records();
    ASSERT_EQ(r.size(), 4u);

    EXPECT_EQ(r[0].kind, Kind::Preset);
    EXPECT_EQ(static_cast<int>(r[0].preset), 9) << "None asks for the library's no-haptic preset";
    EXPECT_FALSE(r[0].fallbackVibration);
    EXPECT_FALSE(r[0].gamepadRumble);
    EXPECT_DOUBLE_EQ(r[0].time, Time::timeAsDouble());

    EXPECT_EQ(r[1].kind, Kind::Transient);
    EXPECT_FLOAT_EQ(r[1].intensity, 0.2f);
    EXPECT_FLOAT_EQ(r[1].sharpness, 0.3f);

    EXPECT_EQ(r[2].kind, Kind::Continuous);
    EXPECT_FLOAT_EQ(r[2].intensity, 0.5f);
    EXPECT_FLOAT_EQ(r[2].sharpness, 0.6f);
    EXPECT_FLOAT_EQ(r[2].duration, 1.5f);
    EXPECT_EQ(r[2].preset, P::Selection) << "the preset for devices without continuous haptics";
    EXPECT_TRUE(r[2].fullStrength);

    EXPECT_EQ(r[3].kind, Kind::StopContinuous);
}

// Wraps a routine to learn when it finishes: endedAt stays empty until inner has completed. It is
// held by reference across the wait, so the caller's optional must outlive the routine.
Routine RunAndNoteTheEnd(Routine inner, std::optional<double>& endedAt) {
    co_await inner;
    endedAt = Time::timeAsDouble();
}

// The routine reads the switch once, when it starts; its plays and its end follow the delays.
TEST(VibrationMgr, RepeatedVibrationFollowsItsDelays) {
    // Each row runs with a first delay of 0.5 s and 0.1 s between plays. Three plays fall at 0.5,
    // 0.6 and 0.7, and the end comes at 0.8 because the interval is waited after the last play
    // too. A count of 0 or below still waits out the first delay, hence the end at 0.5.
    struct Case {
        const char* what;
        int count;
        bool onAtStart, offAfterStart;
        std::vector<double> plays; // seconds after the start
        double endsAfter;
    } cases[] = {
        {"three plays", 3, true, false, {0.5, 0.6, 0.7}, 0.8},
        {"switching off after the start does not stop it", 3, true, true, {0.5, 0.6, 0.7}, 0.8},
        {"off at the start ends at once", 3, false, false, {}, 0.0},
        {"a count of 0 plays nothing", 0, true, false, {}, 0.5},
        {"a negative count plays nothing", -2, true, false, {}, 0.5},
    };
    for (const Case& c : cases) {
        ShellWorld shell;
        GameSettings* settings = shell.AddSettings();
        settings->SetVibrationEnabled(c.onAtStart);
        test::Caller* host = shell.AddCaller();
        shell.world.StepFrames(10);
        double start = Time::timeAsDouble();
        std::optional<double> endedAt;
        host->StartCoroutine(
            RunAndNoteTheEnd(VibrationMgr::VibrateContinously(V::HeavyImpact, c.count, 0.1f, 0.5f), endedAt));
        // This must come after StartCoroutine, when the routine has already read the switch;
        // placed earlier, it would turn the row into the one that is off at the start.
        if (c.offAfterStart) settings->SetVibrationEnabled(false);
        shell.world.StepSeconds(1.5);

        const auto& r = shell.haptics().records();
        ASSERT_EQ(r.size(), c.plays.size()) << c.what;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].preset, P::HeavyImpact) << c.what;
            EXPECT_NEAR(r[i].time - start, c.plays[i], 1e-6) << c.what << ", play " << i;
        }
        ASSERT_TRUE(endedAt.has_value()) << c.what;
        EXPECT_NEAR(*endedAt - start, c.endsAfter, 1e-6) << c.what;
    }
}

TEST(VibrationMgr, WithoutGameSettingsRequestsAreDroppedWithALogLine) {
    ShellWorld shell;
    VibrationMgr::Vibrate(V::Selection);
    EXPECT_TRUE(shell.haptics().records().empty());
    EXPECT_TRUE(shell.world.Logged("VibrationMgr::Vibrate: no GameSettings in the scene; haptic dropped"));
}

} // namespace
} // namespace ostrel

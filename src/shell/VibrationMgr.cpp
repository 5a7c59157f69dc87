/*
 * Checks the vibration switch, turns the game's haptic types into library presets and passes
 * requests on to the current haptics backend. The calls that start a haptic go through VibrationOn
 * first, while stopping one does not. No state is kept here between calls.
 */
#include "shell/VibrationMgr.h"

#include <array>

#include "platform/core/Log.h"
#include "shell/GameSettings.h"
#include "shell/HapticsSystem.h"

namespace ostrel {

namespace {

// The argument `what` is the calling method's name, used just for the log line. A missing
// GameSettings counts as vibration off.
bool VibrationOn(const char* what) {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Log::Error(std::string("VibrationMgr::") + what + ": no GameSettings in the scene; haptic dropped");
        return false;
    }
    return settings->VibrationEnabled();
}

void PlayPreset(HapticPreset preset) {
    HapticsSystem::Get().backend().PlayPreset(preset, /*fallbackVibration=*/false, /*gamepadRumble=*/false);
}

} // namespace

// The enum's number is the index into the table: 1 gives Success and 7 gives None, while 8 or -1
// gives Failure.
HapticPreset VibrationMgr::ToType(VibrationType type) {
    static constexpr std::array<HapticPreset, 8> kPresets = {
        HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
        HapticPreset::Failure,     HapticPreset::LightImpact, HapticPreset::MediumImpact,
        HapticPreset::HeavyImpact, HapticPreset::None};
    int value = static_cast<int>(type);
    // Values outside the table, negative ones included, get the failure buzz rather than a stray read.
    if (value < 0 || value >= static_cast<int>(kPresets.size())) return HapticPreset::Failure;
    return kPresets[static_cast<size_t>(value)];
}

void VibrationMgr::Vibrate(VibrationType type) {
    if (VibrationOn("Vibrate")) PlayPreset(ToType(type));
}

void VibrationMgr::VibrateTransient(float intensity, float sharpness) {
    if (VibrationOn("VibrateTransient")) HapticsSystem::Get().backend().PlayTransient(intensity, sharpness);
}

void VibrationMgr::ContinousHaptic(float intensity, float sharpness, float duration) {
    if (!VibrationOn("ContinousHaptic")) return;
    HapticsSystem::Get().backend().PlayContinuous(intensity, sharpness, duration, HapticPreset::Selection,
                                                  /*fullStrength=*/true);
}

// Skips the switch so that a haptic begun before vibration was turned off can still be stopped.
void VibrationMgr::StopContinousHaptic() {
    HapticsSystem::Get().backend().StopContinuous();
}

// With count 3, delay 0.5 and initialDelay 1, the preset plays at about 1, 1.5 and 2 seconds and
// the routine ends at 2.5, since the last play is also followed by a wait. A count of zero or less
// plays nothing but still waits initialDelay.
Routine VibrationMgr::VibrateContinously(VibrationType type, int count, float delay, float initialDelay) {
    if (!VibrationOn("VibrateContinously")) co_return;
    co_await WaitForSeconds{initialDelay};
    for (int i = 0; i < count; ++i) {
        PlayPreset(ToType(type));
        co_await WaitForSeconds{delay};
    }
}

} // namespace ostrel

#pragma once
#include "shell/HapticPreset.h"

namespace ostrel {

/// What the game asked of the haptics, as the headless backend writes it down.
enum class HapticRecordKind { Preset, Transient, Continuous, StopContinuous };

/// One line of the headless haptics backend's record; fields a kind does not use keep their defaults.
struct HapticRecord {
    HapticRecordKind kind = HapticRecordKind::Preset;
    HapticPreset preset = HapticPreset::None; ///< Preset: the impulse; Continuous: the fallback
    float intensity = 0;
    float sharpness = 0;
    float duration = 0;
    bool fallbackVibration = false;
    bool gamepadRumble = false;
    bool fullStrength = false;
    double time = 0; ///< game time of the request
};

} // namespace ostrel

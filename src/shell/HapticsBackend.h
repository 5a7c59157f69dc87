#pragma once
#include "shell/HapticPreset.h"

namespace ostrel {

/// Where haptic requests go: the headless recorder in tests and simulations, the device's haptics
/// on a phone. Intensity and sharpness run from 0 to 1; a device backend decides what a device
/// without haptics does.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    /// One preset impulse; `fallbackVibration` lets a device without haptics buzz plainly instead,
    /// `gamepadRumble` also rumbles a connected gamepad.
    virtual void PlayPreset(HapticPreset preset, bool fallbackVibration, bool gamepadRumble) = 0;
    /// One short tap of a given intensity and sharpness.
    virtual void PlayTransient(float intensity, float sharpness) = 0;
    /// A haptic held for `duration` seconds; `fallback` is played on devices with no continuous
    /// haptics; `fullStrength` plays it at the full intensity the device allows.
    virtual void PlayContinuous(float intensity, float sharpness, float duration, HapticPreset fallback,
                                bool fullStrength) = 0;
    /// Ends a running continuous haptic; harmless when none runs.
    virtual void StopContinuous() = 0;
};

} // namespace ostrel

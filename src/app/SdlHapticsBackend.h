#pragma once
#include "shell/HapticsBackend.h"

namespace ostrel {

class SdlRumble;

/// The game's haptics on a desktop: impulses become short rumbles of a game controller (or another
/// rumble device) when one is connected, and nothing at all when not. Preset impulses rumble when the
/// request allows a plain vibration or a gamepad rumble.
class SdlHapticsBackend : public HapticsBackend {
public:
    /// Rumbles through `rumble`, which must outlive this backend.
    explicit SdlHapticsBackend(SdlRumble& rumble) : _rumble(rumble) {}

    void PlayPreset(HapticPreset preset, bool fallbackVibration, bool gamepadRumble) override;
    void PlayTransient(float intensity, float sharpness) override;
    void PlayContinuous(float intensity, float sharpness, float duration, HapticPreset fallback,
                        bool fullStrength) override;
    void StopContinuous() override;

private:
    SdlRumble& _rumble;
};

} // namespace ostrel

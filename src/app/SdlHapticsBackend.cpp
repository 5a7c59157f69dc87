/*
 * Maps haptic requests onto one rumble device as a strength and a length in seconds. Presets use a
 * fixed table, transients turn sharpness into length, and continuous effects pass their duration
 * on. The class keeps no state besides the device reference, so all effects share that device.
 */
#include "app/SdlHapticsBackend.h"

#include <algorithm>

#include "platform/backend/sdl/SdlRumble.h"

namespace ostrel {

namespace {

struct Buzz {
    float strength;
    float seconds;
};

// How each preset feels as a rumble: light taps for selections, longer and stronger for outcomes.
Buzz BuzzOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {0.25f, 0.03f};
    case HapticPreset::Success:
        return {0.55f, 0.12f};
    case HapticPreset::Warning:
        return {0.65f, 0.15f};
    case HapticPreset::Failure:
        return {0.85f, 0.22f};
    case HapticPreset::LightImpact:
        return {0.35f, 0.04f};
    case HapticPreset::MediumImpact:
        return {0.55f, 0.06f};
    case HapticPreset::HeavyImpact:
        return {0.90f, 0.10f};
    // Ends up with zero seconds, which PlayPreset takes as no rumble.
    case HapticPreset::None:
        break;
    }
    return {0, 0};
}

} // namespace

void SdlHapticsBackend::PlayPreset(HapticPreset preset, bool fallbackVibration, bool gamepadRumble) {
    Buzz buzz = BuzzOf(preset);
    if ((fallbackVibration || gamepadRumble) && buzz.seconds > 0) _rumble.Rumble(buzz.strength, buzz.seconds);
}

// The length runs from 0.08 s at sharpness 0 to 0.03 s at sharpness 1; 0.5 gives 0.055 s.
void SdlHapticsBackend::PlayTransient(float intensity, float sharpness) {
    // A sharper tap is a shorter one.
    _rumble.Rumble(intensity, 0.03f + 0.05f * (1 - std::clamp(sharpness, 0.0f, 1.0f)));
}

void SdlHapticsBackend::PlayContinuous(float intensity, float, float duration, HapticPreset,
                                       bool fullStrength) {
    _rumble.Rumble(fullStrength ? 1.0f : intensity, duration);
}

void SdlHapticsBackend::StopContinuous() {
    _rumble.Stop();
}

} // namespace ostrel

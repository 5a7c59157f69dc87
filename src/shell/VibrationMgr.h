#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "shell/HapticPreset.h"
#include "shell/VibrationType.h"

namespace ostrel {

/// The game's one front to the device's haptics. Every request reads the vibration switch of
/// GameSettings afresh and is dropped while it is off (or, with one log line, while the scene has no
/// GameSettings). All operations are static; the component only lets scenes carry it.
class VibrationMgr : public Component {
public:
    /// Plays the preset of `type`, with no plain-vibration fallback and no gamepad rumble.
    static void Vibrate(VibrationType type);
    /// The library preset of a haptic: the table 0, 1, 2, 3, 4, 5, 6, 9 by value; Failure for any other
    /// value.
    static HapticPreset ToType(VibrationType type);
    /// One transient haptic, intensity and sharpness from 0 to 1.
    static void VibrateTransient(float intensity, float sharpness);
    /// A continuous haptic for `duration` seconds at full strength, Selection where there is none.
    static void ContinousHaptic(float intensity, float sharpness, float duration);
    /// Stops a running continuous haptic, whatever the switch says.
    static void StopContinousHaptic();
    /// A routine for the caller to start: nothing if vibration is off when it starts; else it waits
    /// `initialDelay`, then `count` times plays the preset and waits `delay`, no longer reading the switch.
    static Routine VibrateContinously(VibrationType type, int count, float delay, float initialDelay);
};

} // namespace ostrel

#pragma once
#include "shell/SceneSingleton.h"

namespace ostrel {

/// The player's sound and vibration switches, mirrored from the preferences store when the scene
/// creates this component, so every sound and haptic request reads them without touching the store.
/// Setting a switch here stores nothing: the settings dialog writes the stored switch beside it.
class GameSettings : public SceneSingleton<GameSettings> {
public:
    /// Effects may sound.
    bool SoundEnabled() const { return _soundEnabled; }
    void SetSoundEnabled(bool enabled) { _soundEnabled = enabled; }
    /// Haptics may play.
    bool VibrationEnabled() const { return _vibrationEnabled; }
    void SetVibrationEnabled(bool enabled) { _vibrationEnabled = enabled; }

    /// Registers the single instance, then reads both stored switches (a second instance reads them
    /// too, just before its object goes).
    void Awake() override;

    /// Creates the settings dialog through the dialog manager, initialises it and asks to show it
    /// (bound to the settings button in the scene).
    void OpenSettingsDialog();

private:
    bool _soundEnabled = true;
    bool _vibrationEnabled = true;
};

} // namespace ostrel

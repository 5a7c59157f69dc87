/*
 * Copies the stored switches into memory at Awake and opens the settings dialog on request.
 */
#include "shell/GameSettings.h"

#include "platform/core/Log.h"
#include "shell/DialogMgr.h"
#include "shell/SettingsDialog.h"

#include "persistence/Storage.h"

namespace ostrel {

void GameSettings::Awake() {
    // The base class registers the instance, so this call has to stay in the override.
    SceneSingleton<GameSettings>::Awake();
    _soundEnabled = Storage::SoundEnabled.Value();
    _vibrationEnabled = Storage::VibrationEnabled.Value();
}

void GameSettings::OpenSettingsDialog() {
    DialogMgr* dialogs = DialogMgr::Instance();
    if (!dialogs) {
        Log::Error("GameSettings.OpenSettingsDialog: no DialogMgr in the scene");
        return;
    }
    SettingsDialog* dialog = dialogs->Create<SettingsDialog>();
    if (!dialog) return; // Create has logged the missing template
    // Set up first, so the dialog is ready before it can appear.
    dialog->Initialize();
    dialog->RequestShow();
}

} // namespace ostrel

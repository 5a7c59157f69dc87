#include "shell/GameSettings.h"

#include "persistence/Storage.h"

namespace ostrel {

void GameSettings::Awake() {
    SceneSingleton<GameSettings>::Awake();
    _soundEnabled = Storage::SoundEnabled.Value();
    _vibrationEnabled = Storage::VibrationEnabled.Value();
}

} // namespace ostrel

#include "shell/DeveloperTools.h"

#include "persistence/PlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/SaveStore.h"

namespace ostrel {

void DeveloperTools::Fields(FieldVisitor& v) {
    v("buttonsWrapper", buttonsWrapper);
    v("eventSystem", eventSystem);
}

void DeveloperTools::Awake() {
    DontDestroyOnLoad(gameObject());
    _sceneLoaded =
        Engine::Current().sceneLoaded.Add([this](const std::string& scene) { OnSceneLoaded(scene); }, this);
}

void DeveloperTools::OnDestroy() {
    Engine::Current().sceneLoaded.Remove(_sceneLoaded);
}

void DeveloperTools::OnSceneLoaded(const std::string& scene) {
    if (scene == "Ostrel_SecondScene" && DebugMode && eventSystem) Destroy(eventSystem);
}

void DeveloperTools::ToggleButtonsWrapper() {
    if (GameObject* buttons = buttonsWrapper.Get()) buttons->SetActive(!buttons->activeSelf());
}

void DeveloperTools::Dev_DeletePreferences() {
    Log::Info("Dev_DeletePreferences");
    PlayerPrefs::DeleteAll();
    // The board, the purchase counter and the cards live in the typed store: without them the next
    // launch would start a fresh tutorial over an old army.
    if (SaveStore* saves = PlayerPrefs::Saves()) saves->DeleteAll();
}

} // namespace ostrel

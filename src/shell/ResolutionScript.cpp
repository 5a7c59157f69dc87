/*
 * Runs start-up in the first scene: Awake settles developer mode, Start launches a routine that
 * waits for the developer's confirmation, and then the resolution is lowered or left alone. Two
 * routines, one watching the screen width and one counting down, race to finish the change, and
 * the shared `completed` flag lets just the first of them go on. Either way control ends in
 * ResolutionChangeCompleted, which loads the next scene.
 */
#include "shell/ResolutionScript.h"

#include <algorithm>
#include <string>

#include "persistence/PlayerPrefs.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "shell/DeveloperTools.h"

namespace ostrel {

namespace {
std::string Pair(int w, int h) {
    return std::to_string(w) + "/" + std::to_string(h);
}
} // namespace

void ResolutionScript::Fields(FieldVisitor& v) {
    v("developerObject", developerObject);
    v("developerConfirmationButton", developerConfirmationButton);
    v("currentCamera", currentCamera);
}

Resolution ResolutionScript::TargetFor(int width, int height) {
    // Returning here also keeps a zero width away from the division below.
    if (width <= MAX_NATIVE_WIDTH || width <= 0) return {width, height, 0};
    // In single precision, as phones compute it: 0.7 x 1440 is 1008 there, 1007.99... in double.
    int w = std::max(static_cast<int>(0.7f * static_cast<float>(width)), MAX_NATIVE_WIDTH);
    // Multiplying before dividing keeps the proportion in whole numbers: 1440 x 2960 gives 1008 x
    // 2072. At 1080 x 1920, 0.7 of the width is 756, so the 800 floor applies and the height
    // becomes 1422.
    return {w, height * w / width, 0};
}

Resolution ResolutionScript::DisplayResolution() {
    if (Application::isDesktopPlatform()) return {Screen::width(), Screen::height(), 0};
    return Screen::currentResolution();
}

void ResolutionScript::Awake() {
    developerConfirmation = false;
    if (GameObject* button = developerConfirmationButton.Get()) button->SetActive(false);
    GameObject* developer = developerObject.Get();
    bool forced = PlayerPrefs::GetInt(DeveloperModeForcedByUserKey, 0) == 1;
    if ((developer && developer->activeInHierarchy()) || forced) {
        // The preference can force the mode while the object is inactive in the scene, so it is
        // switched on here.
        if (developer) developer->SetActive(true);
        DeveloperTools::DebugMode = true;
        // The engine's log starts off (tests and the developer commands stay quiet); developer mode is
        // where it is read.
        Application::SetLogEnabled(true);
        // Set in Awake so that the routine begun in Start already finds it and waits; without
        // developer mode it stays false and the wait ends at once.
        developerConfirmation = true;
        if (GameObject* button = developerConfirmationButton.Get()) button->SetActive(true);
    } else {
        DeveloperTools::DebugMode = false;
        if (developer) Destroy(developer);
    }
}

void ResolutionScript::Start() {
    StartCoroutine(StartUp());
}

void ResolutionScript::SetDeveloperConfirmed() {
    developerConfirmation = false;
    if (GameObject* button = developerConfirmationButton.Get()) button->SetActive(false);
}

Routine ResolutionScript::StartUp() {
    Resolution display = DisplayResolution();
    Log::Info("Initial screen resolution: " + Pair(display.width, display.height));
    co_await WaitUntil{[this] { return !developerConfirmation; }};
    co_await WaitForSeconds{0.1f};
    if (Camera* camera = currentCamera.Get()) camera->gameObject()->SetActive(false);
    SetResolution();
}

void ResolutionScript::SetResolution() {
    Resolution display = DisplayResolution();
    // The presence of the key is what counts, not its value.
    if (display.width <= MAX_NATIVE_WIDTH || PlayerPrefs::HasKey(RESOLUTION_TIMED_OUT_KEY)) {
        Log::Info("No need to change resolution.");
        ResolutionChangeCompleted();
        return;
    }
    Resolution target = TargetFor(display.width, display.height);
    targetWidth = target.width;
    targetHeight = target.height;
    Log::Info("Setting resolution to: " + Pair(targetWidth, targetHeight));
    Screen::SetResolution(targetWidth, targetHeight, true);
    StartCoroutine(WaitForResolution());
    StartCoroutine(TimeOut());
}

Routine ResolutionScript::WaitForResolution() {
    while (Screen::width() != targetWidth)
        co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    // The width may match only after the time-out has fired; going on then would load the next
    // scene a second time.
    if (completed) co_return;
    completed = true;
    Log::Info("Resolution change successfull");
    ResolutionChangeCompleted();
}

Routine ResolutionScript::TimeOut() {
    co_await WaitForSeconds{TIMEOUT_SECONDS};
    if (completed) co_return;
    completed = true;
    // Later starts on this device find this key and skip the change.
    PlayerPrefs::SetInt(RESOLUTION_TIMED_OUT_KEY, 1);
    Log::Info("Resolution change timeout");
    ResolutionChangeCompleted();
}

void ResolutionScript::ResolutionChangeCompleted() {
    Log::Info("Resolution change ended. Loading InitialScene");
    if (Camera* camera = currentCamera.Get()) camera->gameObject()->SetActive(true);
    Engine::Current().LoadScene(NEXT_SCENE_NAME);
}

} // namespace ostrel

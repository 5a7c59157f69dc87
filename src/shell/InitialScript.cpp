/*
 * Sets the application up in Awake, so the settings are in place before Start launches the wait
 * for the next scene.
 */
#include "shell/InitialScript.h"

#include "platform/core/Engine.h"
#include "platform/device/Application.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"
#include "shell/DeveloperTools.h"

namespace ostrel {

void InitialScript::Awake() {
    SetApplicationSettings();
}

void InitialScript::Start() {
    StartCoroutine(LoadMainScene());
}

void InitialScript::SetApplicationSettings() {
    Application::SetSleepTimeout(Application::SLEEP_SYSTEM_SETTING);
    Application::SetTargetFrameRate(60);
    Application::SetQualityLevel(0, true);
    Application::SetVSyncCount(1);
    Application::SetMultiTouchEnabled(false);
    // The log is switched off here but not back on, so developer mode keeps whatever state it had.
    if (!DeveloperTools::DebugMode) Application::SetLogEnabled(false);
    Tween::Service().SetCapacity(500, 300);
}

Routine InitialScript::LoadMainScene() {
    co_await WaitForSeconds{0.2f};
    Engine::Current().LoadScene(NEXT_SCENE_NAME);
}

} // namespace ostrel

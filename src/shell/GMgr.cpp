/*
 * Forwards messages to the scene's floating text and flips the time scale on a key press. The
 * static entry goes through the current instance, so without one the message is dropped.
 */
#include "shell/GMgr.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "presentation/FloatingTextAnimation.h"

namespace ostrel {

void GMgr::Fields(FieldVisitor& v) {
    v("MainCamera", MainCamera);
    v("textAnimation", textAnimation);
}

void GMgr::Update() {
    if (!Input::GetKeyDown(KeyCode::T)) return;
    Log::Info("Timescale");
    // A scale within 0.01 of 5 goes to 1 and any other goes to 5, so 0 or 2 also becomes 5.
    Time::SetTimeScale(std::fabs(Time::timeScale() - 5) < 0.01f ? 1.0f : 5.0f);
}

void GMgr::AnimateText(const std::string& message, glm::vec2 position) {
    if (FloatingTextAnimation* text = textAnimation.Get()) text->Initialize(message, position);
}

void GMgr::AnimateTxt(const std::string& message, glm::vec2 position) {
    if (GMgr* instance = Instance()) instance->AnimateText(message, position);
}

glm::vec2 GMgr::ScreenCentre() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
}

} // namespace ostrel

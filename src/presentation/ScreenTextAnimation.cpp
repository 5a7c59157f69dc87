#include "presentation/ScreenTextAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "presentation/FloatingTextPlayer.h"

namespace ostrel {

void ScreenTextAnimation::Awake() {
    SceneSingleton<ScreenTextAnimation>::Awake();
    gameObject()->SetActive(false);
}

void ScreenTextAnimation::OnDestroy() {
    sequence.Kill(false);
}

void ScreenTextAnimation::Initialize(const std::string& message, glm::vec2 startPosition) {
    FloatingTextPlayer::Play(gameObject(), messageText.Get(), sequence, message, startPosition);
}

void ScreenTextAnimation::Deactivate() {
    FloatingTextPlayer::Stop(gameObject(), sequence);
}

void ScreenTextAnimation::Animate(const std::string& message, glm::vec2 percentScreenPosition) {
    if (ScreenTextAnimation* instance = Instance())
        instance->Initialize(message, {percentScreenPosition.x * static_cast<float>(Screen::width()),
                                       percentScreenPosition.y * static_cast<float>(Screen::height())});
}

} // namespace ostrel

#include "presentation/FloatingTextAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/FloatingTextPlayer.h"

namespace ostrel {

void FloatingTextAnimation::Awake() {
    if (s_instance && s_instance.Get() != this)
        Destroy(gameObject());
    else
        s_instance = this;
    gameObject()->SetActive(false);
}

void FloatingTextAnimation::OnDestroy() {
    sequence.Kill(false);
}

void FloatingTextAnimation::Initialize(const std::string& message, glm::vec2 startPosition) {
    FloatingTextPlayer::Play(gameObject(), messageText.Get(), sequence, message, startPosition);
}

void FloatingTextAnimation::Deactivate() {
    FloatingTextPlayer::Stop(gameObject(), sequence);
}

void FloatingTextAnimation::Animate(const std::string& message, glm::vec2 position) {
    if (FloatingTextAnimation* instance = Instance()) instance->Initialize(message, position);
}

} // namespace ostrel

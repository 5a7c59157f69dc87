#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/Text.h"
#include "presentation/FloatingTextPlayer.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

/// What FloatingTextAnimation and ScreenTextAnimation share: one instance per scene (a later one destroys
/// its own object), hidden when created until a message comes, the label in the editor field
/// "messageText", and FloatingTextPlayer's animation. Each subclass only says where its Animate places
/// the message.
template <class T> class FloatingTextMessage : public SceneSingleton<T> {
public:
    /// The label showing the message.
    Ref<Text> messageText;

    /// Editor field "messageText".
    void Fields(FieldVisitor& v) override { v("messageText", messageText); }
    void Awake() override {
        SceneSingleton<T>::Awake();
        this->gameObject()->SetActive(false);
    }
    void OnDestroy() override { sequence.Kill(false); }

    /// Shows `message` with the object at `startPosition` (pixels, origin bottom-left), replacing a
    /// message still showing.
    void Initialize(const std::string& message, glm::vec2 startPosition) {
        FloatingTextPlayer::Play(this->gameObject(), messageText.Get(), sequence, message, startPosition);
    }
    /// Stops the animation and hides the object.
    void Deactivate() { FloatingTextPlayer::Stop(this->gameObject(), sequence); }

private:
    SequenceHandle sequence;
};

} // namespace ostrel

#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/ui/Text.h"

namespace ostrel {

/// The floating message that tells the player why an action was refused: it pops up at a screen
/// position (0.2 s), rises 100 pixels (1.5 s), fades from 2.4 s (0.5 s) and then hides, drawn above
/// the rest of its canvas. The first one created is the Instance; a later one destroys its own
/// object. Either way the object hides itself when created, until a message comes.
/// Game code shows refusals through GMgr::AnimateTxt (the main canvas's "FloatingText" object);
/// its canvas must map one unit to one pixel.
class FloatingTextAnimation : public Component {
public:
    /// The label showing the message.
    Ref<Text> messageText;

    /// Editor field "messageText".
    void Fields(FieldVisitor& v) override { v("messageText", messageText); }
    void Awake() override;
    void OnDestroy() override;

    /// Shows `message` with the object at `startPosition` (pixels, origin bottom-left), replacing a
    /// message still showing.
    void Initialize(const std::string& message, glm::vec2 startPosition);
    /// Stops the animation and hides the object.
    void Deactivate();

    /// Initialize on the Instance, if there is one.
    static void Animate(const std::string& message, glm::vec2 position);
    /// The live instance, or null.
    static FloatingTextAnimation* Instance() { return s_instance.Get(); }

private:
    SequenceHandle sequence;
    static inline Ref<FloatingTextAnimation> s_instance;
};

} // namespace ostrel

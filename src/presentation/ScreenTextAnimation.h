#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/tween/SequenceHandle.h"
#include "platform/ui/Text.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

/// A second floating message, placed in percent of the screen (the settings dialog's notices):
///     ScreenTextAnimation::Animate("DeveloperModeForced set to 1", {0.5f, 0.5f}); // the centre
/// The same animation as FloatingTextAnimation; the object hides itself when created. Without an
/// instance in the scene Animate does nothing.
class ScreenTextAnimation : public SceneSingleton<ScreenTextAnimation> {
public:
    /// The label showing the message.
    Ref<Text> messageText;

    /// Editor field "messageText".
    void Fields(FieldVisitor& v) override { v("messageText", messageText); }
    void Awake() override;
    void OnDestroy() override;

    /// Shows `message` with the object at `startPosition` (pixels, origin bottom-left).
    void Initialize(const std::string& message, glm::vec2 startPosition);
    /// Stops the animation and hides the object.
    void Deactivate();

    /// Initialize on the Instance at (x × screen width, y × screen height): (0.5, 0.5) is the centre.
    static void Animate(const std::string& message, glm::vec2 percentScreenPosition);

private:
    SequenceHandle sequence;
};

} // namespace ostrel

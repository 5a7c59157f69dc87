#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "presentation/FloatingTextMessage.h"

namespace ostrel {

/// A second floating message, placed in percent of the screen (the settings dialog's notices):
///     ScreenTextAnimation::Animate("DeveloperModeForced set to 1", {0.5f, 0.5f}); // the centre
/// The same animation as FloatingTextAnimation; the object hides itself when created. Without an
/// instance in the scene Animate does nothing.
class ScreenTextAnimation : public FloatingTextMessage<ScreenTextAnimation> {
public:
    /// Initialize on the Instance at (x × screen width, y × screen height): (0.5, 0.5) is the centre.
    static void Animate(const std::string& message, glm::vec2 percentScreenPosition);
};

} // namespace ostrel

/*
 * Scales fractions of the screen to pixels, so x = 0.5 on a screen 1080 wide becomes 540, and
 * passes the message to the instance.
 */
#include "presentation/ScreenTextAnimation.h"

#include "platform/device/Screen.h"

namespace ostrel {

void ScreenTextAnimation::Animate(const std::string& message, glm::vec2 percentScreenPosition) {
    if (ScreenTextAnimation* instance = Instance())
        instance->Initialize(message, {percentScreenPosition.x * static_cast<float>(Screen::width()),
                                       percentScreenPosition.y * static_cast<float>(Screen::height())});
}

} // namespace ostrel

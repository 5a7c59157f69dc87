/*
 * Passes a message to the current instance and drops it when there is none.
 */
#include "presentation/FloatingTextAnimation.h"

namespace ostrel {

void FloatingTextAnimation::Animate(const std::string& message, glm::vec2 position) {
    if (FloatingTextAnimation* instance = Instance()) instance->Initialize(message, position);
}

} // namespace ostrel

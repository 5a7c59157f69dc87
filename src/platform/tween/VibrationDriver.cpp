/*
 * Plays a wobble around the pose read at the start: Capture stores that pose and then calls
 * Prepare, and each Apply writes the stored pose plus the current Offset, so offsets do not pile
 * up from step to step.
 */
#include "platform/tween/VibrationDriver.h"

#include <algorithm>

#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"

namespace ostrel {

void VibrationDriver::Capture(Object* target, bool) {
    auto* t = static_cast<Transform*>(target);
    _startVector = _channel == Channel::LocalScale ? t->localScale() : t->localPosition();
    _startRotation = t->localRotation();
    Prepare();
}

void VibrationDriver::Apply(Object* target, float factor, int) {
    auto* t = static_cast<Transform*>(target);
    glm::vec3 offset = Offset(std::clamp(factor, 0.0f, 1.0f));
    switch (_channel) {
    case Channel::LocalPosition:
        t->SetLocalPosition(_startVector + offset);
        break;
    case Channel::LocalScale:
        t->SetLocalScale(_startVector + offset);
        break;
    case Channel::LocalRotation:
        // Multiplied on the right, the offset turns about the object's own starting axes.
        t->SetLocalRotation(_startRotation * EulerToQuat(offset));
        break;
    }
}

} // namespace ostrel

/*
 * Turns a transform between two quaternions fixed in Capture; Apply places it by factor and adds
 * whole extra turns for finished Incremental loops.
 */
#include "platform/tween/RotationDriver.h"

#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"

namespace ostrel {

void RotationDriver::Capture(Object* target, bool relative) {
    _start = static_cast<Transform*>(target)->localRotation();
    glm::quat turn = EulerToQuat(_endEuler);
    _end = relative ? _start * turn : turn;
}

void RotationDriver::Apply(Object* target, float factor, int increments) {
    auto* t = static_cast<Transform*>(target);
    // The exact end is written as captured, free of slerp rounding.
    if (increments == 0 && factor == 1) return t->SetLocalRotation(_end);
    glm::quat q = glm::slerp(_start, _end, factor);
    if (increments != 0) {
        // Each finished loop adds the whole turn from start to end once more.
        glm::quat step = _end * glm::inverse(_start);
        // The angle is scaled, not the quaternion: a 90 degree step after two loops adds 180.
        glm::quat added = glm::angleAxis(glm::angle(step) * static_cast<float>(increments), glm::axis(step));
        q = added * q;
    }
    t->SetLocalRotation(glm::normalize(q));
}

} // namespace ostrel

/*
 * Moves its object towards the target's position plus offsets in LateUpdate, or straight there on
 * request.
 */
#include "presentation/CameraFollow.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace ostrel {

void CameraFollow::Fields(FieldVisitor& v) {
    v("target", target);
    v("smoothSpeed", smoothSpeed);
    v("offset", offset);
    v("extraOffset", extraOffset);
    v("ExtraOffsetMultiplier", ExtraOffsetMultiplier);
    v("freezeX", freezeX);
    v("freezeY", freezeY);
    v("freezeZ", freezeZ);
}

glm::vec3 CameraFollow::Desired() const {
    return target->position() + offset + extraOffset * ExtraOffsetMultiplier;
}

// Ignores the freeze flags, so frozen axes jump too.
void CameraFollow::LerpImmediately() {
    if (target) transform()->SetPosition(Desired());
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const glm::vec3 old = transform()->position();
    // A fixed share per frame, whatever the frame's length.
    const float c = std::clamp(smoothSpeed, 0.0f, 1.0f);
    // With a share of 0.1 and 10 units to go, the steps are 1, 0.9, 0.81: the gap shrinks but the
    // speed depends on the frame rate.
    glm::vec3 now = old + (Desired() - old) * c;
    if (freezeX) now.x = old.x;
    if (freezeY) now.y = old.y;
    if (freezeZ) now.z = old.z;
    transform()->SetPosition(now);
}

} // namespace ostrel

/*
 * Turns a box's size and its object's matrix into the world-space box used for contacts and
 * queries.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace ostrel {

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.InRange("size", size, 0, 1e4);
}

PhysicsShape BoxCollider::ShapeFromMatrix(const glm::mat4& localToWorld) const {
    WorldFrame f = FrameFromMatrix(localToWorld);
    PhysicsShape s;
    s.kind = PhysicsShape::Kind::Box;
    s.center = f.origin;
    for (int i = 0; i < 3; ++i)
        s.axis[i] = f.axis[i];
    // Size 2 at scale 3 gives a half extent of 3.
    s.halfExtents = glm::abs(size) * f.scale * 0.5f;
    return s;
}

} // namespace ostrel

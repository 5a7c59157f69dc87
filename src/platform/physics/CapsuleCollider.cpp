/*
 * Turns radius, height and direction into a world-space segment with a reach around it.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.InRange("radius", radius, 0, 1e4);
    v.InRange("height", height, 0, 1e4);
    v("direction", direction);
}

PhysicsShape CapsuleCollider::ShapeFromMatrix(const glm::mat4& localToWorld) const {
    WorldFrame f = FrameFromMatrix(localToWorld);
    int along = std::clamp(static_cast<int>(direction), 0, 2);
    float across = std::max(f.scale[(along + 1) % 3], f.scale[(along + 2) % 3]);
    float r = std::abs(radius) * across;
    // Height 2 and radius 0.5 at scale 1 leave 0.5 each way; a height below two radii clamps to 0,
    // a ball.
    float halfSegment = std::max(0.0f, std::abs(height) * f.scale[along] * 0.5f - r);
    glm::vec3 offset = f.axis[along] * halfSegment;
    return PhysicsShape::Capsule(f.origin - offset, f.origin + offset, r);
}

} // namespace ostrel

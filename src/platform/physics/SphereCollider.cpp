/*
 * Exposes a ball's radius as a field and builds its world-space sphere from the object's matrix.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.InRange("radius", radius, 0, 1e4);
}

PhysicsShape SphereCollider::ShapeFromMatrix(const glm::mat4& localToWorld) const {
    WorldFrame f = FrameFromMatrix(localToWorld);
    float scale = std::max({f.scale.x, f.scale.y, f.scale.z});
    // The sign of the radius is dropped: -0.5 under scales (1, 3, 2) gives 1.5.
    return PhysicsShape::Sphere(f.origin, std::abs(radius) * scale);
}

} // namespace ostrel

/*
 * Builds the two kinds of world-space volume and measures them. The factories make radii and half
 * extents non-negative and box axes unit length, and Bounds and ToBoxFrame rely on that.
 */
#include "platform/physics/PhysicsShape.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace ostrel {

PhysicsShape PhysicsShape::Sphere(const glm::vec3& center, float radius) {
    return Capsule(center, center, radius);
}

PhysicsShape PhysicsShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    PhysicsShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = glm::abs(radius);
    return s;
}

PhysicsShape PhysicsShape::Box(const glm::vec3& center, const glm::quat& rotation,
                               const glm::vec3& halfExtents) {
    PhysicsShape s;
    s.kind = Kind::Box;
    s.center = center;
    glm::quat r = glm::normalize(rotation);
    s.axis[0] = r * glm::vec3(1, 0, 0);
    s.axis[1] = r * glm::vec3(0, 1, 0);
    s.axis[2] = r * glm::vec3(0, 0, 1);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Aabb PhysicsShape::Bounds() const {
    if (kind == Kind::Capsule) {
        glm::vec3 r(radius);
        return {glm::min(a, b) - r, glm::max(a, b) + r};
    }
    // Summing absolute contributions finds the farthest corner without visiting all eight. Half
    // extents (2, 1, 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1 = 2.12 along both x
    // and y.
    glm::vec3 reach = glm::abs(axis[0]) * halfExtents.x + glm::abs(axis[1]) * halfExtents.y +
                      glm::abs(axis[2]) * halfExtents.z;
    return {center - reach, center + reach};
}

glm::vec3 PhysicsShape::ToBoxFrame(const glm::vec3& p) const {
    glm::vec3 d = p - center;
    return {glm::dot(d, axis[0]), glm::dot(d, axis[1]), glm::dot(d, axis[2])};
}

} // namespace ostrel

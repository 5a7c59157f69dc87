#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Aabb.h"

namespace ostrel {

/// A collider's volume in world space. Two kinds cover every collider: a capsule (the points within
/// `radius` of the segment a-b; a sphere when a == b) and an oriented box.
struct PhysicsShape {
    enum class Kind { Capsule, Box };

    Kind kind = Kind::Capsule;
    glm::vec3 center{0};  ///< the middle of the shape (of the capsule's segment, of the box)
    glm::vec3 a{0}, b{0}; ///< capsule: the ends of its segment
    float radius = 0;     ///< capsule: the reach around the segment
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; ///< box: its unit axes in the world
    glm::vec3 halfExtents{0};                              ///< box: half its size along each axis

    /// A sphere of `radius` around `center`.
    static PhysicsShape Sphere(const glm::vec3& center, float radius);
    /// The points within `radius` of the segment from `a` to `b`.
    static PhysicsShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
    /// A box turned by `rotation`, reaching `halfExtents` from `center` along its own axes.
    static PhysicsShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);

    /// The smallest world axis-aligned box holding the shape.
    Aabb Bounds() const;
    /// A world point in the box's own frame: relative to its centre, measured along its axes.
    glm::vec3 ToBoxFrame(const glm::vec3& p) const;
};

} // namespace ostrel

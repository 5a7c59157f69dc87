#pragma once
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace ostrel {

/// An axis-aligned box in world space, the broad phase's view of a collider.
struct Aabb {
    glm::vec3 min{0}; ///< the lowest corner
    glm::vec3 max{0}; ///< the highest corner

    /// True when the two boxes share a point; touching faces count.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    /// The middle of the box.
    glm::vec3 Center() const { return (min + max) * 0.5f; }
};

} // namespace ostrel

#pragma once
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace ostrel {

/// A half-line: an origin and a unit direction (a zero direction stays zero and hits nothing).
struct Ray {
    glm::vec3 origin{0};          ///< where the ray starts, in world space
    glm::vec3 direction{0, 0, 1}; ///< unit length, or zero

    /// A ray from the world origin along +Z.
    Ray() = default;
    /// Normalises `dir`, so distances along the ray are world distances.
    Ray(const glm::vec3& from, const glm::vec3& dir) : origin(from), direction(Normalized(dir)) {}

    /// The point `distance` along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalized(const glm::vec3& d) {
        float len = glm::length(d);
        return len > 0 ? d / len : glm::vec3(0);
    }
};

} // namespace ostrel

#pragma once
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsShape.h"

namespace ostrel {

/// Where a ray enters a shape: the distance along the ray and the outward normal there.
struct ShapeHit {
    float distance = 0;
    glm::vec3 normal{0};
};

/// The first point at which the ray from `origin` along the unit vector `direction` enters the shape,
/// within `maxDistance`. A ray that starts inside the shape does not hit it: only surfaces crossed from
/// outside count, so a camera standing in a trigger volume still picks what lies beyond.
std::optional<ShapeHit> RaycastShape(const PhysicsShape& shape, const glm::vec3& origin,
                                     const glm::vec3& direction, float maxDistance);

/// True when the shape covers the point (x, y) seen along the z axis: the line through (x, y, any z)
/// meets the shape. This is the 2D point query on the x/y plane.
bool ShapeCoversPointXY(const PhysicsShape& shape, const glm::vec2& point);

} // namespace ostrel

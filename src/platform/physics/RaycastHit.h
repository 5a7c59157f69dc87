#pragma once
#include <glm/vec3.hpp>

namespace ostrel {

class Collider;
class GameObject;

/// What a ray cast found. The collider pointer is valid for the frame of the query, like every raw
/// pointer the engine hands out; hold a Ref to keep it longer.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};  ///< where the ray enters the collider, in world space
    glm::vec3 normal{0}; ///< the collider's outward surface normal at `point`
    float distance = 0;  ///< from the ray's origin to `point`

    /// The object carrying the hit collider.
    GameObject* gameObject() const;
};

} // namespace ostrel

#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ostrel {

// The world is left-handed with +Y up and +Z forward; a positive turn about Y takes +Z towards +X.

/// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
glm::quat EulerToQuat(const glm::vec3& degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (the inverse of EulerToQuat).
glm::vec3 QuatToEuler(const glm::quat& rotation);
/// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible; identity for
/// a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
/// Rotation of `degrees` about `axis`.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kUp{0, 1, 0};
inline constexpr glm::vec3 kRight{1, 0, 0};

} // namespace ostrel

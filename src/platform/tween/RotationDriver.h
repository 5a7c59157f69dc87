#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/TweenDriver.h"

namespace ostrel {

/// Turns a transform's local rotation the short way to an orientation given as Euler angles (degrees);
/// relative, the angles are a turn about the object's own axes from where it started.
class RotationDriver final : public TweenDriver {
public:
    explicit RotationDriver(const glm::vec3& endEuler) : _endEuler(endEuler) {}

    void Capture(Object* target, bool relative) override;
    void Apply(Object* target, float factor, int increments) override;

private:
    glm::vec3 _endEuler;
    glm::quat _start{1, 0, 0, 0};
    glm::quat _end{1, 0, 0, 0};
};

} // namespace ostrel

#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/tween/TweenDriver.h"

namespace ostrel {

/// Base of punches and shakes: an offset that wobbles over the tween and ends at zero, added to the
/// local position or scale, or turned onto the local rotation (as Euler degrees), from the pose the
/// object had when the tween started. The factor is taken as time and clamped to 0..1.
class VibrationDriver : public TweenDriver {
public:
    enum class Channel { LocalPosition, LocalScale, LocalRotation };

    explicit VibrationDriver(Channel channel) : _channel(channel) {}

    void Capture(Object* target, bool relative) override;
    void Apply(Object* target, float factor, int increments) override;

protected:
    /// Called once when the tween starts, after the pose was read.
    virtual void Prepare() {}
    /// The offset at time `t` in 0..1; Offset(1) is zero.
    virtual glm::vec3 Offset(float t) const = 0;

private:
    Channel _channel;
    glm::vec3 _startVector{0, 0, 0};
    glm::quat _startRotation{1, 0, 0, 0};
};

} // namespace ostrel

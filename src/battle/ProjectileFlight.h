#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

namespace ostrel {

/// What the four projectiles share: the damage and flight time the shot gives them, the fixed point
/// they fly to, the flight itself on per-axis tweens (x and z linear, the height optionally down to 0
/// along an arc curve), a facing that points the object's forward axis away from the target point,
/// and tweens killed without completing when the projectile goes.
class ProjectileFlight : public Component {
public:
    /// Damage the projectile deals; set by the shot.
    float Damage = 0;
    /// Flight time in seconds (not a speed).
    float Speed = 0.7f;

    /// The point the projectile flies to, recorded by the shot; it never follows a target.
    const glm::vec3& TargetPos() const { return _targetPos; }
    void SetTargetPos(const glm::vec3& position) { _targetPos = position; }

    /// Facing: looks along (own position - TargetPos) with the world's up axis as up.
    void Update() override;
    /// Kills the flight's tweens without completing them.
    void OnDestroy() override;

protected:
    /// Starts the flight: x and z to TargetPos (linear), and when `heightCurve` is given the height
    /// to 0 eased by it; `arrived` runs when the z tween completes.
    void Launch(const AnimationCurve* heightCurve, std::function<void()> arrived);

private:
    glm::vec3 _targetPos{0};
};

} // namespace ostrel

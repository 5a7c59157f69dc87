#pragma once
#include "battle/ExplodingProjectile.h"

namespace ostrel {

/// The bomb: flies on an arc to the recorded point, passing through units, and explodes there,
/// hurting every enemy of its shooter within AoESize of the point (the shooter never).
class BombProjectile : public ExplodingProjectile {
public:
    /// Easing of the height from the launch height to 0 (the arc).
    AnimationCurve YMovementCurve;

    /// Editor fields "Damage", "Speed", "YMovementCurve", "PSName" and "AoESize".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; at its end the bomb explodes at TargetPos and goes.
    void Start() override;
    /// The explosion at `hitPos`: damage, effect and one of the shooter's sounds.
    void OnHit(const glm::vec3& hitPos);
};

} // namespace ostrel

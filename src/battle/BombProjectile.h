#pragma once
#include <string>

#include "battle/ProjectileFlight.h"
#include "battle/ShooterRecord.h"

namespace ostrel {

class UnitController;

/// The bomb: flies on an arc to the recorded point, passing through units, and explodes there,
/// hurting every enemy of its shooter within AoESize of the point (the shooter never).
class BombProjectile : public ProjectileFlight {
public:
    /// Colliders an explosion looks at, at most.
    static constexpr int MAX_COLLIDERS = 30;

    /// Easing of the height from the launch height to 0 (the arc).
    AnimationCurve YMovementCurve;
    /// Pool entry of the explosion.
    std::string PSName;
    /// Explosion radius.
    float AoESize = 1;

    /// Editor fields "Damage", "Speed", "YMovementCurve", "PSName" and "AoESize".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; at its end the bomb explodes at TargetPos and goes.
    void Start() override;

    /// The shooter, whose side, identity and sounds the explosion uses even after its death; set by the shot.
    void SetController(const UnitController* shooter) { _shooter = ShooterRecord::Of(shooter); }
    /// What the bomb keeps of its shooter.
    const ShooterRecord& Shooter() const { return _shooter; }
    /// The explosion at `hitPos`: damage, effect and one of the shooter's sounds.
    void OnHit(const glm::vec3& hitPos);

private:
    ShooterRecord _shooter;
};

} // namespace ostrel

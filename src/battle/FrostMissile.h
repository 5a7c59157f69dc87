#pragma once
#include <string>

#include "battle/ProjectileFlight.h"
#include "battle/ShooterRecord.h"

namespace ostrel {

class UnitController;

/// The frost missile: flies level to the recorded point and explodes there, hurting and freezing
/// every enemy of its shooter within AoESize of the point (the shooter never).
class FrostMissile : public ProjectileFlight {
public:
    /// Colliders an explosion looks at, at most.
    static constexpr int MAX_COLLIDERS = 30;

    /// Freeze duration of each enemy hit (the shot sets 1.5).
    float FreezeTime = 1.5f;
    /// Pool entry of the explosion.
    std::string PSName;
    /// Explosion radius.
    float AoESize = 2;

    /// Editor fields "Damage", "Speed", "FreezeTime", "PSName" and "AoESize".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; at its end the missile explodes at TargetPos and goes.
    void Start() override;

    /// The shooter, whose side, identity and sounds the explosion uses even after its death; set by the shot.
    void SetController(const UnitController* shooter) { _shooter = ShooterRecord::Of(shooter); }
    /// What the missile keeps of its shooter.
    const ShooterRecord& Shooter() const { return _shooter; }
    /// The explosion at `hitPos`: damage and a freeze for each enemy (also one it killed), effect, sound.
    void OnHit(const glm::vec3& hitPos);

private:
    ShooterRecord _shooter;
};

} // namespace ostrel

#pragma once
#include <functional>
#include <string>

#include "battle/ProjectileFlight.h"
#include "battle/ShooterRecord.h"

namespace ostrel {

class UnitController;

/// A projectile that explodes where it lands (the bomb, the frost missile): it hurts every enemy of
/// its shooter within AoESize of the point (the shooter never), plays its effect and one of the
/// shooter's sounds, all read from what it kept of the shooter at the shot, so a dead shooter's shot
/// still counts for its side.
class ExplodingProjectile : public ProjectileFlight {
public:
    /// Colliders an explosion looks at, at most.
    static constexpr int MAX_COLLIDERS = 30;

    /// Pool entry of the explosion.
    std::string PSName;
    /// Explosion radius.
    float AoESize = 1;

    /// The shooter, whose side, identity and sounds the explosion uses even after its death; set by the shot.
    void SetController(const UnitController* shooter) { _shooter = ShooterRecord::Of(shooter); }
    /// What the projectile keeps of its shooter.
    const ShooterRecord& Shooter() const { return _shooter; }

protected:
    /// Damages every enemy in range (then calls `alsoOnEach` on it), plays the effect turned by
    /// `effectEuler` and one of the shooter's sounds.
    void Explode(const glm::vec3& hitPos, const glm::vec3& effectEuler,
                 const std::function<void(UnitController&)>& alsoOnEach = {});

    ShooterRecord _shooter;
};

} // namespace ostrel

#pragma once
#include <string>

#include "battle/ProjectileFlight.h"

namespace ostrel {

/// The arrow: flies on an arc to the recorded point, landing at height 0 below it, and hits the first
/// enemy it touches on the way (not necessarily the one it was aimed at); allies are passed through.
class Projectile : public ProjectileFlight {
public:
    /// Easing of the height from the launch height to 0 (the arc; it may leave 0..1 before ending at 1).
    AnimationCurve YMovementCurve;
    /// Pool entry of the hit effect; empty or blank for none.
    std::string HitPS;
    /// The shooter's side; set by the shot.
    bool PlayerSide = false;

    /// Editor fields "Damage", "Speed", "YMovementCurve", "HitPS" and "PlayerSide".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; the arrow goes when it lands.
    void Start() override;
    /// Hits an enemy it touches: effect, damage, and the arrow goes (a dead enemy still stops it).
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ostrel

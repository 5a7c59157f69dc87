#pragma once
#include "battle/ProjectileFlight.h"

namespace ostrel {

/// The fire bolt: flies level at its launch height to the recorded point and sets the first enemy it
/// touches on fire instead of hurting it directly; the burn deals Damage once a second.
class FireProjectile : public ProjectileFlight {
public:
    /// Pool entry of the bolt's hit.
    static constexpr const char* HIT_EFFECT = "SmallExplosionFire";

    /// Burn duration given to the unit hit: the template's value, the one place it is set (the
    /// content check refuses a fire projectile that leaves it out).
    float Duration = 0;
    /// The shooter's side; set by the shot.
    bool PlayerSide = false;

    /// Editor fields "Damage", "Speed", "Duration" and "PlayerSide".
    void Fields(FieldVisitor& v) override;
    /// Launches the flight; the bolt goes at the end of it.
    void Start() override;
    /// Sets an enemy it touches on fire, with a small burst, and goes.
    void OnTriggerEnter(Collider& other) override;
};

} // namespace ostrel

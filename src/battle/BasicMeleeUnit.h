#pragma once
#include <string>

#include "battle/FightingBehavior.h"
#include "battle/StatVariable.h"
#include "platform/core/Transform.h"

namespace ostrel {

/// A unit that fights hand to hand: it walks to the closest enemy and strikes it in the rhythm of its
/// attack animation, whose event calls AnimOnHit (one target) or AnimOnGuardHit (an area in front).
class BasicMeleeUnit : public FightingBehavior {
public:
    /// Radius of the area strike around the point one unit ahead.
    static constexpr float GUARD_HIT_RADIUS = 0.75f;
    /// Colliders an area strike looks at, at most.
    static constexpr int GUARD_HIT_MAX_COLLIDERS = 10;

    /// Damage of one strike by level.
    Ref<StatVariable> Damage;
    /// Pool entry of the area strike's effect.
    std::string HitPSName;
    /// Where the area strike's effect appears; one unit above the unit when not set.
    Ref<Transform> OverridePSPos;

    /// Editor fields "Damage", "Range", "HitPSName" and "OverridePSPos".
    void Fields(FieldVisitor& v) override;

    /// Animation event: strikes a living target, or looks for the closest enemy when it is gone or dead.
    void AnimOnHit();
    /// Animation event: strikes every enemy within GUARD_HIT_RADIUS of the point one unit ahead, then
    /// sounds and shows the strike even when it hit nobody.
    void AnimOnGuardHit();

    /// Damage at the unit's level.
    float DamageValue() const;
};

} // namespace ostrel

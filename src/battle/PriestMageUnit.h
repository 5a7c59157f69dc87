#pragma once
#include <string>

#include "battle/FightingBehavior.h"
#include "battle/StatVariable.h"

namespace ostrel {

/// The healer: the melee loop with allies instead of enemies. It picks the closest wounded ally
/// (never itself), walks to it and heals it in the rhythm of its attack animation for as long as that
/// ally lives, also once it is back at full health. With nobody wounded it stands Idle and its
/// decision steps keep looking; the first wounded ally found wakes it.
class PriestMageUnit : public FightingBehavior {
public:
    /// Health restored by one heal, by level.
    Ref<StatVariable> HealAmount;
    /// Pool entry of the heal effect, shown at the ally.
    std::string PSName;

    /// Editor fields "HealAmount", "Range" and "PSName".
    void Fields(FieldVisitor& v) override;

    /// Sets the target; a target wakes an Idle healer into Moving (no animation, no destination).
    void ChangeTarget(UnitController* newTarget) override;
    /// Animation event: heals a living target with effect and sound, or looks for another wounded ally.
    void AnimOnHit();

    /// HealAmount at the unit's level.
    float HealValue() const;

protected:
    /// The closest wounded living ally other than the healer.
    UnitController* SearchTarget() const override;
    /// An ally the search would accept.
    bool AcceptsContact(const UnitController& other) const override;
};

} // namespace ostrel

#pragma once
#include "battle/FightingBehavior.h"
#include "battle/StatVariable.h"
#include "platform/core/Transform.h"

namespace ostrel {

class BombProjectile;
class FireProjectile;
class FrostMissile;
class Projectile;

/// A unit that fights from a distance: the loop of the melee unit, but its attack animation launches
/// one of four projectiles at the point where the target stands at the moment of the shot, and its
/// attack animation starts at a random point between 0 and 0.2 so neighbours shoot out of step.
class BasicArcherUnit : public FightingBehavior {
public:
    /// Latest normalised start of the attack animation.
    static constexpr float MAX_ATTACK_START = 0.2f;

    /// Damage per shot by level (per burn tick for the fire bolt).
    Ref<StatVariable> Damage;
    /// The arrow template.
    Ref<ostrel::Projectile> Projectile;
    /// The bomb template.
    Ref<ostrel::BombProjectile> BombProjectile;
    /// The fire bolt template.
    Ref<ostrel::FireProjectile> FireProjectile;
    /// The frost missile template.
    Ref<ostrel::FrostMissile> FrostMissile;
    /// Where projectiles are created.
    Ref<Transform> ProjectileSpawnPos;

    /// Editor fields of the same names, and "Range".
    void Fields(FieldVisitor& v) override;

    /// Animation event: shoots an arrow.
    void AnimSpawnProjectile();
    /// Animation event: throws a bomb.
    void AnimSpawnBombProjectile();
    /// Animation event: casts a fire bolt.
    void AnimFireProjectile();
    /// Animation event: casts a frost missile.
    void AnimFrostProjectile();

    /// Damage at the unit's level.
    float DamageValue() const;

protected:
    /// Stops and plays "Attack" from a fresh random point in [0, MAX_ATTACK_START].
    void StartAttacking() override;

private:
    /// The living target to shoot at, or null (then nothing is launched and nothing sought).
    UnitController* ShotTarget() const;
    /// A copy of `projectileTemplate`'s object at the spawn point, with no rotation, or null.
    GameObject* MakeProjectile(const Component* projectileTemplate, const char* what) const;
};

} // namespace ostrel

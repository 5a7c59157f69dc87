/*
 * Start launches the arc, and the arrow is destroyed at its landing or at the first enemy it
 * touches, whichever comes first.
 */
#include "battle/Projectile.h"

#include "battle/BattleEffects.h"
#include "battle/IDamagable.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace ostrel {

void Projectile::Fields(FieldVisitor& v) {
    v.InRange("Damage", Damage, 0, 1e6);
    v.InRange("Speed", Speed, 0, 100);
    v("YMovementCurve", YMovementCurve);
    v("HitPS", HitPS);
    v("PlayerSide", PlayerSide);
}

void Projectile::Start() {
    // The callback holds a bare this; the base's OnDestroy kills the tweens uncompleted, so it
    // does not run after an early hit.
    Launch(&YMovementCurve, [this] { Destroy(gameObject()); });
}

void Projectile::OnTriggerEnter(Collider& other) {
    // One hit per arrow, even when it touches two enemies in the same step.
    if (gameObject()->IsMarkedForDestroy()) return;
    IDamagable* damagable = other.gameObject()->GetComponent<IDamagable>();
    // The arrow flies on past objects without IDamagable as well.
    if (!damagable || damagable->PlayerSide() == PlayerSide) return;
    if (HitPS.find_first_not_of(" \t\r\n") != std::string::npos)
        BattleEffects::Spawn(HitPS, transform()->position());
    damagable->ReceiveDamage(Damage);
    Destroy(gameObject());
}

} // namespace ostrel

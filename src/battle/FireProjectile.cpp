/*
 * Ends a bolt in one of two ways: the flight finishes and the bolt vanishes without effect, or it
 * first touches a damagable object of the other side, sets that on fire and vanishes.
 */
#include "battle/FireProjectile.h"

#include "battle/BattleEffects.h"
#include "battle/IDamagable.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace ostrel {

void FireProjectile::Fields(FieldVisitor& v) {
    v.InRange("Damage", Damage, 0, 1e6);
    v.InRange("Speed", Speed, 0, 100);
    v.InRange("Duration", Duration, 0, 3600);
    v("PlayerSide", PlayerSide);
}

void FireProjectile::Start() {
    Launch(nullptr, [this] { Destroy(gameObject()); });
}

void FireProjectile::OnTriggerEnter(Collider& other) {
    // One burn per bolt, even when it touches two enemies in the same step.
    if (gameObject()->IsMarkedForDestroy()) return;
    IDamagable* damagable = other.gameObject()->GetComponent<IDamagable>();
    // Objects that take no damage and the shooter's own side are ignored, so the bolt flies on.
    if (!damagable || damagable->PlayerSide() == PlayerSide) return;
    BattleEffects::Spawn(HIT_EFFECT, transform()->position());
    damagable->SetOnFire(Damage, Duration);
    Destroy(gameObject());
}

} // namespace ostrel

/*
 * Ends a bolt in one of two ways, whichever comes first: the flight runs out, or the bolt touches
 * an enemy and hands its damage and duration over as a burn.
 */
#include "battle/FireProjectile.h"

#include "battle/BattleEffects.h"
#include "battle/IDamagable.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace ostrel {

void FireProjectile::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    v("Speed", Speed);
    v("Duration", Duration);
    v("PlayerSide", PlayerSide);
}

void FireProjectile::Start() {
    Launch(nullptr, [this] { Destroy(gameObject()); });
}

void FireProjectile::OnTriggerEnter(Collider& other) {
    // One burn per bolt, even when it touches two enemies in the same step.
    if (gameObject()->IsMarkedForDestroy()) return;
    IDamagable* damagable = other.gameObject()->GetComponent<IDamagable>();
    // Scenery and units of the bolt's own side are ignored, so the bolt flies on through them.
    if (!damagable || damagable->PlayerSide() == PlayerSide) return;
    BattleEffects::Spawn(HIT_EFFECT, transform()->position());
    damagable->SetOnFire(Damage, Duration);
    Destroy(gameObject());
}

} // namespace ostrel

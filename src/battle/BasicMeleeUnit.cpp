/*
 * Carries out the melee unit's strikes when its attack animation fires an event. Both handlers do
 * nothing without a controller, take the damage from the stat table at the unit's level, deal it,
 * and then play the unit's attack sound. The single strike uses the shared target reference and
 * replaces it once that target is gone or dead, while the area strike ignores it and asks for
 * overlapping enemies.
 */
#include "battle/BasicMeleeUnit.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BattleEffects.h"
#include "battle/UnitController.h"
#include "battle/UnitOverlap.h"
#include "platform/core/Log.h"

namespace ostrel {

void BasicMeleeUnit::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    FightingBehavior::Fields(v);
    v("HitPSName", HitPSName);
    v("OverridePSPos", OverridePSPos);
}

float BasicMeleeUnit::DamageValue() const {
    if (!Damage) {
        Log::Error("BasicMeleeUnit on " + GetName() + " has no Damage");
        return 0;
    }
    // Without a controller the level 0 value is used.
    return Damage->GetValue(_controller ? _controller->Level() : 0);
}

void BasicMeleeUnit::AnimOnHit() {
    UnitController* self = _controller.Get();
    if (!self) return;
    UnitController* target = _target.Get();
    if (target && target->UnitState != UnitState::Dead) {
        target->ReceiveDamage(DamageValue());
        BattleAudioSystem::TryPlaying(self->UnitData.Get());
        return;
    }
    // No strike and no change of state: the next decision step walks to the new target if need be.
    _target = SearchTarget();
}

// Reads the damage once, so every enemy caught by one swing receives the same amount.
void BasicMeleeUnit::AnimOnGuardHit() {
    UnitController* self = _controller.Get();
    if (!self) return;
    const glm::vec3 centre = transform()->position() + transform()->forward();
    const float damage = DamageValue();
    for (UnitController* enemy : UnitOverlap::Enemies(centre, GUARD_HIT_RADIUS, GUARD_HIT_MAX_COLLIDERS,
                                                      self->PlayerSide(), self->GetInstanceID()))
        enemy->ReceiveDamage(damage);
    BattleAudioSystem::TryPlaying(self->UnitData.Get());
    Transform* place = OverridePSPos.Get();
    glm::vec3 at = place ? place->position() : transform()->position() + glm::vec3(0, 1, 0);
    BattleEffects::Spawn(HitPSName, at, glm::vec3(90, 0, 0));
}

} // namespace ostrel

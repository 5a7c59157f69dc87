/*
 * Awake caches the unit's controller, and OnHit uses that unit's side and instance id to choose
 * who an area hit damages.
 */
#include "battle/HitCircularAoE.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BattleEffects.h"
#include "battle/UnitController.h"
#include "battle/UnitOverlap.h"

namespace ostrel {

void HitCircularAoE::Fields(FieldVisitor& v) {
    v("PSName", PSName);
    v.InRange("AoESize", AoESize, 0, 100);
}

void HitCircularAoE::Awake() {
    _controller = GetComponent<UnitController>();
}

void HitCircularAoE::OnHit(const glm::vec3& hitPos, float damage) {
    UnitController* self = _controller.Get();
    // With no controller there is no side to compare, so the hit ends before any damage, effect or
    // sound.
    if (!self) return;
    for (UnitController* enemy :
         UnitOverlap::Enemies(hitPos, AoESize, MAX_COLLIDERS, self->PlayerSide(), self->GetInstanceID()))
        enemy->ReceiveDamage(damage);
    BattleEffects::SpawnAndPlay(PSName, hitPos);
    BattleAudioSystem::TryPlaying(self->UnitData.Get());
}

} // namespace ostrel

/*
 * Damages the unit that carries this component, wherever the given point lies, then tries a sound
 * from that unit's data.
 */
#include "battle/HitStandard.h"

#include "battle/BattleAudioSystem.h"
#include "battle/UnitController.h"

namespace ostrel {

void HitStandard::Awake() {
    _controller = GetComponent<UnitController>();
}

void HitStandard::OnHit(const glm::vec3& hitPos) {
    (void)hitPos;
    UnitController* unit = _controller.Get();
    if (!unit) return;
    unit->ReceiveDamage(Damage);
    BattleAudioSystem::TryPlaying(unit->UnitData.Get());
}

} // namespace ostrel

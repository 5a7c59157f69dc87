/*
 * Heals wounded allies in place of striking enemies: SearchTarget and AcceptsContact choose an
 * ally, ChangeTarget stores it, and the animation event spends HealValue on it.
 */
#include "battle/PriestMageUnit.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BattleEffects.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace ostrel {

void PriestMageUnit::Fields(FieldVisitor& v) {
    v("HealAmount", HealAmount);
    FightingBehavior::Fields(v);
    v("PSName", PSName);
}

float PriestMageUnit::HealValue() const {
    if (!HealAmount) {
        Log::Error("PriestMageUnit on " + GetName() + " has no HealAmount");
        return 0;
    }
    // Without a controller the level 0 value is read.
    return HealAmount->GetValue(_controller ? _controller->Level() : 0);
}

UnitController* PriestMageUnit::SearchTarget() const {
    return References::GetClosestAlliedUnitWithoutMaxHealth(_controller.Get());
}

// Applies the same four conditions as GetClosestAlliedUnitWithoutMaxHealth, so a contact cannot
// bring in a unit the search would refuse; change the two together.
bool PriestMageUnit::AcceptsContact(const UnitController& other) const {
    const UnitController* self = _controller.Get();
    return &other != self && other.UnitState != UnitState::Dead && other.SquadSide() == self->SquadSide() &&
           other.Health() < other.MaxHealthValue();
}

void PriestMageUnit::ChangeTarget(UnitController* newTarget) {
    _target = newTarget;
    // Idle alone is turned into Moving; a dead or celebrating healer keeps its state, and so does
    // one whose target is cleared with null.
    if (newTarget && _controller && _controller->UnitState == UnitState::Idle)
        _controller->UnitState = UnitState::Moving;
}

void PriestMageUnit::AnimOnHit() {
    UnitController* self = _controller.Get();
    if (!self) return;
    UnitController* target = _target.Get();
    // The target may have died since it was chosen, so it is checked again at the moment of the
    // heal.
    if (target && target->UnitState != UnitState::Dead) {
        BattleEffects::SpawnAndPlay(PSName, target->transform()->position(), glm::vec3(-90, 0, 0));
        target->Heal(HealValue());
        BattleAudioSystem::TryPlaying(self->UnitData.Get());
        return;
    }
    // Set directly: this does not wake an idle healer; the decision loop takes it from there.
    _target = SearchTarget();
}

} // namespace ostrel

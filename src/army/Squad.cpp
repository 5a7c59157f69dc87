/*
 * Manages a squad's units from creation to removal. Initialize links the squad to its slot, builds
 * the units for its level and registers it; Upgrade rebuilds them one level higher. Each unit
 * death shrinks _units, and the last one removes the whole squad. The slot and the squad refer to
 * each other, so removal clears the slot's side before destroying the object.
 */
#include "army/Squad.h"

#include "army/Slot.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace ostrel {

void Squad::Fields(FieldVisitor& v) {
    v("Formation", Formation);
    v("_playerUnitPrefab", _playerUnitPrefab);
    v("_enemyUnitPrefab", _enemyUnitPrefab);
    v.NonNegative("MaxLevel", _maxLevel);
}

void Squad::Awake() {
    _trigger = GetComponent<Collider>();
}

void Squad::OnDestroy() {
    References::RemoveDeadSquad(this);
}

Slot* Squad::Slot() const {
    return _slot.Get();
}

Collider* Squad::Trigger() const {
    return _trigger.Get();
}

UnitController* Squad::UnitPrefab() const {
    return UnitPrefabOf(_playerSide);
}

UnitController* Squad::UnitPrefabOf(bool playerSide) const {
    return playerSide ? _playerUnitPrefab.Get() : _enemyUnitPrefab.Get();
}

// Returns a fresh list, so Activate and EndFight can keep looping even if a call to a unit removes
// it from _units.
std::vector<UnitController*> Squad::Units() const {
    std::vector<UnitController*> units;
    for (const Ref<UnitController>& unit : _units)
        if (UnitController* u = unit.Get()) units.push_back(u);
    return units;
}

// The parameter needs ostrel:: because inside the class the name Slot means the member function.
// Level and side are set first: the slot's save event can read them, and BuildUnits depends on
// both.
void Squad::Initialize(ostrel::Slot* slot, int level, bool playerSide) {
    _level = level;
    _playerSide = playerSide;
    _slot = slot;
    if (slot) slot->AssignSquad(this, true);
    BuildUnits();
    References::AddAliveSquad(this);
}

void Squad::Upgrade() {
    ++_level;
    if (_maxLevel < _level) Log::Error("Unit level is too high!");
    for (auto it = _units.rbegin(); it != _units.rend(); ++it)
        if (UnitController* unit = it->Get()) Destroy(unit->gameObject());
    // BuildUnits appends, so the old references must go first or they would stay in the list
    // beside the new units.
    _units.clear();
    BuildUnits();
}

void Squad::BuildUnits() {
    UnitController* prefab = UnitPrefab();
    if (!Formation || !prefab) {
        Log::Error("Squad " + GetName() + " has no formation or no unit template for its side");
        return;
    }
    for (const glm::vec3& offset : Formation->GetOffsets(_level)) {
        UnitController* unit = Instantiate(prefab, transform());
        if (!unit) continue;
        unit->transform()->SetLocalPosition(offset);
        unit->Initialize(this);
        _units.emplace_back(unit);
    }
}

void Squad::OnUnitDied(UnitController* deadUnit) {
    Handle dead = Ref<UnitController>(deadUnit).GetHandle();
    for (auto it = _units.begin(); it != _units.end(); ++it)
        if (it->GetHandle() == dead) {
            // Erasing invalidates the iterator, so the loop has to stop here.
            _units.erase(it);
            break;
        }
    if (_units.empty()) RemoveSquad(false);
}

void Squad::AssignSlot(ostrel::Slot* newSlot) {
    _slot = newSlot;
}

void Squad::Activate() {
    for (UnitController* unit : Units())
        unit->Activate();
}

void Squad::EndFight(bool celebrate) {
    for (UnitController* unit : Units())
        unit->StopFight(celebrate);
}

void Squad::RemoveSquad(bool save) {
    if (ostrel::Slot* slot = _slot.Get()) slot->AssignSquad(nullptr, save);
    Destroy(gameObject());
}

} // namespace ostrel

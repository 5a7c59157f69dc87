/*
 * Keeps static lists of squads, units and slots and answers searches over them. Units enter
 * through AddAliveUnit and leave through RemoveDeadUnit, which both raise events after the list
 * has changed, so listeners read the new state. The closest-unit searches share one helper and
 * differ in the predicate they pass. Template lookups go instead to the scene's UnitPrefabs or to
 * CardsMgr. ResetStatics empties the lists without destroying what they name.
 */
#include "battle/References.h"

#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/UnitController.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "progression/CardsMgr.h"

namespace ostrel {

namespace {

// Removes the first entry naming `object`. Entries are compared by handle, so a squad or unit that
// is half-way through its destruction is still found.
template <class T> bool RemoveFirst(std::vector<Ref<T>>& list, const T* object) {
    Handle handle = Ref<T>(const_cast<T*>(object)).GetHandle();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->GetHandle() == handle) {
            // Erasing keeps the order of the remaining entries, on which the tie rule in Closest
            // depends. It also invalidates the iterator, so the loop must end here.
            list.erase(it);
            return true;
        }
    return false;
}

template <class T> void DestroyAll(std::vector<Ref<T>>& list) {
    // UnitController::OnDestroy calls RemoveDeadUnit, which erases from the same list, so the loop
    // walks a copy.
    std::vector<Ref<T>> copy = list;
    for (const Ref<T>& entry : copy)
        if (T* object = entry.Get()) Destroy(object->gameObject());
    list.clear();
}

// One pass keeping a candidate only when it is strictly closer: the earlier registered unit wins a tie.
template <class Predicate> UnitController* Closest(const UnitController* origin, Predicate candidate) {
    if (!origin || References::AliveUnits().empty()) return nullptr;
    UnitController* best = nullptr;
    float bestKey = 0;
    for (const Ref<UnitController>& entry : References::AliveUnits()) {
        UnitController* u = entry.Get();
        if (!u || u->IsDestroyed() || !candidate(*u)) continue;
        float key = origin->SquaredDistanceTo(*u);
        // bestKey means nothing until best is set, hence the first test. With keys 9, 4 and 4 the
        // second unit is kept, since 4 is not less than 4.
        if (!best || key < bestKey) {
            best = u;
            bestKey = key;
        }
    }
    return best;
}

} // namespace

void References::Fields(FieldVisitor& v) {
    v("UnitPrefabs", UnitPrefabs);
}

void References::AddAliveSquad(Squad* squad) {
    s_aliveSquads.emplace_back(squad);
}

void References::RemoveDeadSquad(Squad* squad) {
    RemoveFirst(s_aliveSquads, squad);
}

void References::AddAliveUnit(UnitController* controller) {
    s_aliveUnits.emplace_back(controller);
    UnitsChangedEvent.Invoke(controller);
}

void References::RemoveDeadUnit(UnitController* controller) {
    RemoveFirst(s_aliveUnits, controller);
    UnitRemovedEvent.Invoke(controller);
    UnitsChangedEvent.Invoke(controller);
}

void References::AddExistingSlot(Slot* slot) {
    s_existingSlots.emplace_back(slot);
}

void References::ClearSquads() {
    DestroyAll(s_aliveSquads);
}

void References::ClearUnits() {
    DestroyAll(s_aliveUnits);
}

UnitController* References::GetUnit(UnitType unitType, int level) const {
    for (const Ref<UnitController>& entry : UnitPrefabs) {
        UnitController* unit = entry.Get();
        if (unit && unit->UnitType == unitType && unit->Level() == level) return unit;
    }
    return nullptr;
}

Squad* References::GetSquad(UnitType unitType) const {
    CardsMgr* cards = CardsMgr::Instance();
    if (!cards) {
        Log::Error("References.GetSquad: no CardsMgr in the scene");
        return nullptr;
    }
    return cards->GetSquad(unitType);
}

Squad* References::GetUnlockedSquadType(bool isMelee) const {
    CardsMgr* cards = CardsMgr::Instance();
    if (!cards) {
        Log::Error("References.GetUnlockedSquadType: no CardsMgr in the scene");
        return nullptr;
    }
    // The order of UnlockedSquads decides between several matches; entries without a squad or a
    // unit template are passed over.
    for (const Ref<Squad>& entry : cards->UnlockedSquads) {
        Squad* squad = entry.Get();
        UnitController* unit = squad ? squad->UnitPrefab() : nullptr;
        if (unit && unit->IsMelee == isMelee) return squad;
    }
    return nullptr;
}

std::vector<Squad*> References::GetPlayerAliveSquads() {
    std::vector<Squad*> squads;
    for (const Ref<Squad>& entry : s_aliveSquads)
        if (Squad* squad = entry.Get(); squad && squad->PlayerSide()) squads.push_back(squad);
    return squads;
}

UnitController* References::GetClosestEnemyUnit(const UnitController* originUnit) {
    if (!originUnit) return nullptr;
    // The origin shares its own side, so the side test below also keeps it from being found as its
    // own enemy.
    const bool side = originUnit->SquadSide();
    return Closest(originUnit, [&](const UnitController& u) {
        return u.SquadSide() != side && u.UnitState != UnitState::Dead;
    });
}

UnitController* References::GetClosestAlliedUnitWithoutMaxHealth(const UnitController* originUnit) {
    if (!originUnit) return nullptr;
    const bool side = originUnit->SquadSide();
    return Closest(originUnit, [&](const UnitController& u) {
        // The origin must be ruled out by address: a wounded healer is at distance 0 from itself
        // and would win. Health has to be strictly lower, so 100 of 100 is refused and 99
        // accepted.
        return &u != originUnit && u.Health() < u.MaxHealthValue() && u.SquadSide() == side &&
               u.UnitState != UnitState::Dead;
    });
}

void References::ResetStatics() {
    s_aliveSquads.clear();
    s_aliveUnits.clear();
    s_existingSlots.clear();
}

namespace {
// The initialiser runs during static initialisation, which registers the reset without a call from
// elsewhere.
const bool kListsRegistered = StaticState::Register(&kListsRegistered, &References::ResetStatics);
} // namespace

} // namespace ostrel

#pragma once
#include <vector>

#include "battle/UnitType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticEvent.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class Slot;
class Squad;
class UnitController;

/// The registry through which the battle finds its actors: every squad and unit that exists on either
/// board, every slot, the two events the end of a battle hangs on, the target searches of the unit
/// behaviours, and template lookups by kind. The lists and events are static and live for the
/// program; they hold weak references and own nothing.
class References : public SceneSingleton<References> {
public:
    /// The unit templates GetUnit searches, one per kind (scene data).
    std::vector<Ref<UnitController>> UnitPrefabs;

    /// Editor field "UnitPrefabs".
    void Fields(FieldVisitor& v) override;

    // --- The static lists and events ----------------------------------------------------------------
    /// Every initialised squad not yet destroyed, both sides, in order of initialisation.
    static std::vector<Ref<Squad>>& AliveSquads() { return s_aliveSquads; }
    /// Every initialised unit not yet destroyed, both sides, in order of initialisation.
    static std::vector<Ref<UnitController>>& AliveUnits() { return s_aliveUnits; }
    /// Every slot of both boards, in order of creation; slots are never taken out.
    static std::vector<Ref<Slot>>& ExistingSlots() { return s_existingSlots; }
    /// Raised when a unit leaves AliveUnits (also when it was not in it).
    static inline StaticEvent<UnitController*> UnitRemovedEvent;
    /// Raised when a unit enters or leaves AliveUnits.
    static inline StaticEvent<UnitController*> UnitsChangedEvent;

    // --- Registration ---------------------------------------------------------------------------------
    /// Appends a squad to AliveSquads.
    static void AddAliveSquad(Squad* squad);
    /// Removes the first occurrence of a squad from AliveSquads; nothing when it is absent.
    static void RemoveDeadSquad(Squad* squad);
    /// Appends a unit to AliveUnits, then raises UnitsChangedEvent.
    static void AddAliveUnit(UnitController* controller);
    /// Removes the first occurrence of a unit (if any), then raises UnitRemovedEvent and UnitsChangedEvent.
    static void RemoveDeadUnit(UnitController* controller);
    /// Appends a slot to ExistingSlots.
    static void AddExistingSlot(Slot* slot);
    /// Destroys the object of every squad in AliveSquads (in order, from a copy), then empties the list.
    static void ClearSquads();
    /// Destroys the object of every unit in AliveUnits (in order, from a copy), then empties the list;
    /// each unit still raises both events when it is really destroyed.
    static void ClearUnits();

    // --- Lookups --------------------------------------------------------------------------------------
    /// The first template of UnitPrefabs of that kind whose Level is `level`, or null.
    UnitController* GetUnit(UnitType unitType, int level) const;
    /// The first squad template of the card collection whose unit is of that kind, or null.
    Squad* GetSquad(UnitType unitType) const;
    /// The first unlocked squad template whose unit's IsMelee is `isMelee`, or null.
    Squad* GetUnlockedSquadType(bool isMelee) const;
    /// A new list of the player's squads in AliveSquads, in list order.
    static std::vector<Squad*> GetPlayerAliveSquads();
    /// The closest living enemy of `originUnit` by squared distance (the earlier registered one on a
    /// tie), or null.
    static UnitController* GetClosestEnemyUnit(const UnitController* originUnit);
    /// The closest living ally of `originUnit` (not itself) below its maximum health, or null.
    static UnitController* GetClosestAlliedUnitWithoutMaxHealth(const UnitController* originUnit);

    /// Empties the three lists (registered with StaticState, so an engine's end empties them too).
    static void ResetStatics();

private:
    static inline std::vector<Ref<Squad>> s_aliveSquads;
    static inline std::vector<Ref<UnitController>> s_aliveUnits;
    static inline std::vector<Ref<Slot>> s_existingSlots;
};

} // namespace ostrel

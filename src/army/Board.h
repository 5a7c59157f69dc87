#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/UnitType.h"
#include "platform/core/Component.h"

namespace ostrel {

class Slot;
class Squad;

/// A set of slots (among the board's descendants) that squads are spawned on. The player's board is
/// written to the typed save store after every change of a slot, under "Board {B} {S} Type" (the kind)
/// and "Board {B} {S} Level" (the squad level) for every slot S that holds a player squad, and is read
/// back at every battle load; deaths in battle are never written, so every load brings back the army
/// as the player left it.
class Board : public Component {
public:
    /// The board's number in the stored keys; the two boards need different numbers.
    int32_t BoardId = 0;
    /// True for the player's board: squads spawned here take this side.
    bool PlayerSide = false;

    /// Editor fields "BoardId" and "PlayerSide".
    void Fields(FieldVisitor& v) override;
    /// Gathers the active slots below the board in hierarchy order, numbers them, and starts
    /// listening to SlotModifiedEvent.
    void Awake() override;
    /// Stops listening to SlotModifiedEvent.
    void OnDestroy() override;

    /// The board's slots in the order of their Id.
    std::vector<Slot*> Slots() const;

    /// A new squad of that kind and level on `slot` (or on the first free slot when null), stored at
    /// once for a player board when `save`; null when the slot is occupied (logged) or no slot is free.
    Squad* SpawnSquad(UnitType unitType, int level, Slot* slot, bool save);
    /// The first slot without a squad, or null.
    Slot* GetFreeSlot() const;
    /// The squad template proposed for a purchase: an unlocked kind that is not on the field (the
    /// last such one in unlocked order), else a random unlocked kind.
    Squad* GetRandomSquad() const;
    /// Listener of SlotModifiedEvent: stores the slot if it is this board's and holds no squad or a
    /// player squad.
    void CheckSaveBoard(Slot* slot);
    /// Stores one slot: its squad's kind and level, or deletes both keys when it is empty.
    void SaveBoard(Slot* slot);
    /// Stores every slot.
    void SaveBoard();
    /// Clears the board and rebuilds it from the store; a board with nothing stored gets one level-0
    /// Infantry squad on its first free slot, stored at once.
    void LoadBoard();
    /// Removes every squad without storing.
    void ClearSlots();

    /// The stored key of slot `slotId`'s kind: "Board {BoardId} {slotId} Type".
    std::string TypeKey(int slotId) const;
    /// The stored key of slot `slotId`'s level: "Board {BoardId} {slotId} Level".
    std::string LevelKey(int slotId) const;

private:
    bool LoadSlot(int index);
    void Resave();
    void BattleStarting();

    std::vector<Ref<Slot>> _slots;
    // True from a load until the battle starts: only then are the slots the player's whole army (battle
    // deaths empty slots without storing), so only then may a resave write them.
    bool _slotsAreTheArmy = false;
};

} // namespace ostrel

/*
 * Keeps squads on a set of numbered slots and mirrors the player's army in the save store. Awake
 * numbers the slots and subscribes to three events; LoadBoard then empties the slots and respawns
 * squads from the stored pairs of kind and level, and later slot changes arrive through
 * CheckSaveBoard to be written. A flag raised by a load and dropped when the battle button is
 * pressed stops a full resave from recording slots that fighting has emptied.
 */
#include "army/Board.h"

#include "army/ArmyRules.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreBatch.h"
#include "progression/CardsMgr.h"

namespace ostrel {

namespace {
// A value without a name is shown as its number, so a log line still identifies it.
std::string KindName(UnitType kind) {
    std::string_view name = DescribeEnum(kind).NameOf(static_cast<int>(kind));
    return name.empty() ? std::to_string(static_cast<int>(kind)) : std::string(name);
}
} // namespace

void Board::Fields(FieldVisitor& v) {
    v("BoardId", BoardId);
    v("PlayerSide", PlayerSide);
}

void Board::Awake() {
    _slots.clear();
    for (Slot* slot : GetComponentsInChildren<Slot>(false)) {
        // The Id is the slot's index in _slots, which LoadSlot relies on, and it is part of the
        // stored keys. Adding or moving a slot earlier in the hierarchy therefore shifts which
        // stored squad returns to which slot.
        slot->Id = static_cast<int32_t>(_slots.size());
        _slots.emplace_back(slot);
    }
    Slot::SlotModifiedEvent.Add(this, &Board::CheckSaveBoard);
    PlayerPrefs::ResaveEvent.Add(this, &Board::Resave);
    Battlefield::BattleButtonPressedEvent.Add(this, &Board::BattleStarting);
}

// The events belong to classes and not to this board, so each Add in Awake needs its Remove here,
// or an event would call a destroyed board.
void Board::OnDestroy() {
    Slot::SlotModifiedEvent.Remove(this, &Board::CheckSaveBoard);
    PlayerPrefs::ResaveEvent.Remove(this, &Board::Resave);
    Battlefield::BattleButtonPressedEvent.Remove(this, &Board::BattleStarting);
}

void Board::Resave() {
    if (PlayerSide && _slotsAreTheArmy) SaveBoard();
}

void Board::BattleStarting() {
    _slotsAreTheArmy = false;
}

// Slots that no longer exist are left out, so a position in the result may differ from the Id; use
// slot->Id for keys.
std::vector<Slot*> Board::Slots() const {
    std::vector<Slot*> slots;
    for (const Ref<Slot>& slot : _slots)
        if (Slot* s = slot.Get()) slots.push_back(s);
    return slots;
}

// Board 1, slot 3 gives "Board 1 3 Type". Changing this wording would make boards already stored
// unreadable.
std::string Board::TypeKey(int slotId) const {
    return "Board " + std::to_string(BoardId) + " " + std::to_string(slotId) + " Type";
}

std::string Board::LevelKey(int slotId) const {
    return "Board " + std::to_string(BoardId) + " " + std::to_string(slotId) + " Level";
}

Squad* Board::SpawnSquad(UnitType unitType, int level, Slot* slot, bool save) {
    if (slot && slot->AssignedSquad()) {
        Log::Error("Trying to spawn on already occupied slot!");
        return nullptr;
    }
    if (!slot) slot = GetFreeSlot();
    // A full board yields null without a log line, unlike an occupied slot passed in by the
    // caller.
    if (!slot) return nullptr;
    References* references = References::Instance();
    Squad* prefab = references ? references->GetSquad(unitType) : nullptr;
    if (!prefab) {
        Log::Error("Board " + std::to_string(BoardId) + ": no squad template for " + KindName(unitType));
        return nullptr;
    }
    Squad* squad = Instantiate(prefab, slot->transform());
    if (!squad) return nullptr;
    squad->Initialize(slot, level, PlayerSide);
    // SaveBoard reads the squad back from the slot, so this has to follow Initialize, which
    // receives the slot and level.
    if (save && PlayerSide) SaveBoard(slot);
    return squad;
}

Slot* Board::GetFreeSlot() const {
    for (const Ref<Slot>& entry : _slots)
        if (Slot* slot = entry.Get(); slot && !slot->AssignedSquad()) return slot;
    return nullptr;
}

Squad* Board::GetRandomSquad() const {
    CardsMgr* cards = CardsMgr::Instance();
    References* references = References::Instance();
    if (!cards || !references || cards->UnlockedSquads.empty()) {
        Log::Error("Board.GetRandomSquad: no unlocked squad to propose");
        return nullptr;
    }
    auto kindOf = [](const Ref<Squad>& squad) -> const UnitController* {
        return squad ? squad->UnitPrefab() : nullptr;
    };
    const auto& unlocked = cards->UnlockedSquads;
    // The draw happens even when the loop below replaces its result, so each call that gets this
    // far advances the shared random source.
    int r = Random::Range(0, static_cast<int>(unlocked.size()));
    const UnitController* chosen = kindOf(unlocked[static_cast<size_t>(r)]);
    // With A, B and C unlocked and only A on the field, B is chosen first and then replaced by C.
    // If all three are on the field, the random draw stands.
    for (const Ref<Squad>& entry : unlocked) {
        const UnitController* unit = kindOf(entry);
        if (!unit) continue;
        bool onField = false;
        // The field here means References' list of living squads, not just the slots of this
        // board.
        for (const Ref<Squad>& alive : References::AliveSquads()) {
            const UnitController* aliveUnit = kindOf(alive);
            if (aliveUnit && aliveUnit->UnitType == unit->UnitType) {
                onField = true;
                break;
            }
        }
        if (!onField) chosen = unit;
    }
    if (!chosen) {
        Log::Error("Board.GetRandomSquad: an unlocked squad template has no unit template");
        return nullptr;
    }
    return references->GetSquad(chosen->UnitType);
}

// The event is shared by all boards, so foreign slots are filtered out first. An empty slot has no
// side to test and goes on to have its keys deleted, whichever board it is on, which is one reason
// the boards need different numbers.
void Board::CheckSaveBoard(Slot* slot) {
    if (!slot) return;
    bool mine = false;
    for (const Ref<Slot>& entry : _slots)
        if (entry.Get() == slot) mine = true;
    if (!mine) return;
    Squad* squad = slot->AssignedSquad();
    if (!squad || squad->PlayerSide()) SaveBoard(slot);
}

void Board::SaveBoard(Slot* slot) {
    SaveStore* store = PlayerPrefs::Saves();
    if (!slot) return;
    if (!store) {
        Log::Error("Board " + std::to_string(BoardId) + ": no save store to write to");
        return;
    }
    Squad* squad = slot->AssignedSquad();
    UnitController* unit = squad ? squad->UnitPrefab() : nullptr;
    // A slot's kind and level reach the file together or not at all.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // A squad whose unit template is missing has no kind to store, so it is treated like an empty
    // slot.
    if (squad && unit) {
        store->SetEnum(TypeKey(slot->Id), unit->UnitType);
        store->SetInt(LevelKey(slot->Id), squad->Level());
    } else {
        store->DeleteKey(TypeKey(slot->Id));
        store->DeleteKey(LevelKey(slot->Id));
    }
}

void Board::SaveBoard() {
    // This batch stays open across the loop, around the one that each single-slot save opens.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    for (Slot* slot : Slots())
        SaveBoard(slot);
}

void Board::LoadBoard() {
    ClearSlots();
    // Set only after the old squads are gone and before any slot is filled.
    _slotsAreTheArmy = true;
    SaveStore* store = PlayerPrefs::Saves();
    if (!store) {
        Log::Error("Board " + std::to_string(BoardId) + ": no save store to load from");
        return;
    }
    bool anyStored = false;
    for (size_t i = 0; i < _slots.size(); ++i)
        if (store->KeyExists(TypeKey(static_cast<int>(i)))) {
            // Set by the key's presence, before the slot is loaded. A board whose entries are all
            // damaged thus gets no starting squad, which would otherwise be saved over the first
            // slot's entry.
            anyStored = true;
            LoadSlot(static_cast<int>(i));
        }
    if (!anyStored) SpawnSquad(ArmyRules::Get().StartingKind, 0, nullptr, true);
}

// One stored slot. The two keys are always written and deleted together; a slot whose entry is
// damaged (no level, a level outside the formation, a kind that no longer exists or has no template) is
// skipped with a log line and its keys are left as they are, so nothing the player had is deleted by a load.
bool Board::LoadSlot(int index) {
    // No null check is needed, because LoadBoard returns before calling this when there is no
    // store.
    SaveStore* store = PlayerPrefs::Saves();
    Slot* slot = _slots[static_cast<size_t>(index)].Get();
    if (!slot) return false;
    std::string where = "Board " + std::to_string(BoardId) + " slot " + std::to_string(index);
    SaveResult<UnitType> kind = store->GetEnum<UnitType>(TypeKey(index));
    if (!kind) {
        Log::Error(where + ": stored kind unreadable (" + kind.Message() + "); slot skipped");
        return false;
    }
    // A stored number can be read without trouble and still match no current kind, so the name
    // lookup is a separate test.
    if (DescribeEnum(*kind).NameOf(static_cast<int>(*kind)).empty()) {
        Log::Error(where + ": stored kind " + std::to_string(static_cast<int>(*kind)) +
                   " does not exist; slot skipped");
        return false;
    }
    SaveResult<int32_t> level = store->GetInt(LevelKey(index));
    if (!level) {
        Log::Error(where + ": stored kind without a level (" + level.Message() + "); slot skipped");
        return false;
    }
    References* references = References::Instance();
    Squad* prefab = references ? references->GetSquad(*kind) : nullptr;
    if (!prefab) {
        Log::Error(where + ": no squad template for stored kind " + KindName(*kind) + "; slot skipped");
        return false;
    }
    // A level the formation has no row for would build a squad without units.
    if (prefab->Formation && prefab->Formation->GetOffsets(*level).empty()) {
        Log::Error(where + ": stored level " + std::to_string(*level) + " is outside " + KindName(*kind) +
                   "'s formation; slot skipped");
        return false;
    }
    // Not saved again, since the kind and level have just come from the store.
    return SpawnSquad(*kind, *level, slot, false) != nullptr;
}

// LoadBoard runs this before reading the keys, so a removal that stored the emptied slots would
// delete the very army about to be loaded.
void Board::ClearSlots() {
    for (Slot* slot : Slots())
        if (Squad* squad = slot->AssignedSquad()) squad->RemoveSquad(false);
}

} // namespace ostrel

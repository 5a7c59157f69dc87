/*
 * Moves squads between the board and the backpack's entries, and switches the input mode with the
 * view. View events turn either the dragging or the picker on, not both. TryAddItem writes a squad
 * into the first empty entry, and OnItemClicked spawns it again on the board from that entry's
 * stored kind and level. A refusal shows its message with a failure vibration and leaves the
 * entries as they were.
 */
#include "army/Inventory.h"

#include <string>

#include "army/Board.h"
#include "army/InventoryItemUI.h"
#include "army/InventoryUnitSelector.h"
#include "army/RefusalMessage.h"
#include "army/Squad.h"
#include "army/UnitDragDrop.h"
#include "battle/References.h"
#include "battle/ViewSwitcher.h"
#include "persistence/IntProperty.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/storage/StoreBatch.h"
#include "platform/tween/Tween.h"
#include "shell/GameTexts.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {
void Refuse(const std::string& message) {
    RefusalMessage::Show(message);
    VibrationMgr::Vibrate(VibrationType::Failure);
}
} // namespace

void Inventory::Fields(FieldVisitor& v) {
    v("Items", Items);
    v("PlayerBoard", PlayerBoard);
}

void Inventory::Awake() {
    _unitDragDrop = GetComponent<UnitDragDrop>();
    _unitSelector = GetComponent<InventoryUnitSelector>();
    EnableUnitDragDrop();
    ViewSwitcher::ShowingInventoryEvent.Add(this, &Inventory::DisableUnitDragDrop);
    ViewSwitcher::ShowingBattleViewEvent.Add(this, &Inventory::EnableUnitDragDrop);
    // The index becomes part of an entry's stored keys, so reordering Items would hand stored
    // squads to other entries. It must be given before the entry's Start loads those keys.
    for (size_t i = 0; i < Items.size(); ++i)
        if (InventoryItemUI* item = Items[i].Get()) item->Initialize(this, static_cast<int>(i));
}

void Inventory::OnDestroy() {
    ViewSwitcher::ShowingInventoryEvent.Remove(this, &Inventory::DisableUnitDragDrop);
    ViewSwitcher::ShowingBattleViewEvent.Remove(this, &Inventory::EnableUnitDragDrop);
}

void Inventory::EnableUnitDragDrop() {
    if (UnitDragDrop* drag = _unitDragDrop.Get()) drag->SetEnabled(true);
    if (InventoryUnitSelector* selector = _unitSelector.Get()) selector->SetEnabled(false);
    IsInventoryShown = false;
}

void Inventory::DisableUnitDragDrop() {
    if (UnitDragDrop* drag = _unitDragDrop.Get()) {
        // The drag is cancelled while the component is still enabled, so that no squad stays held
        // when dragging goes off.
        drag->CancelDrag();
        drag->SetEnabled(false);
    }
    if (InventoryUnitSelector* selector = _unitSelector.Get()) selector->SetEnabled(true);
    IsInventoryShown = true;
}

bool Inventory::TryAddItem(Squad* squad) {
    // Checked before the capacity, so the last squad is refused with its own message even when the
    // backpack is full.
    if (References::GetPlayerAliveSquads().size() == 1) {
        Refuse(GameTexts::Get().LastUnit);
        return false;
    }
    InventoryItemUI* entry = FindEmptySlot();
    if (!entry) {
        Refuse(GameTexts::Get().BarracksFull);
        return false;
    }
    VibrationMgr::Vibrate(VibrationType::Selection);
    entry->Save(squad);
    Transform* t = entry->transform();
    // An earlier tween still running on this entry would fight the new growth from 0 to 1.
    Tween::Kill(t, false);
    t->SetLocalScale(glm::vec3(0));
    Tween::Scale(t, 1, 0.3f);
    return true;
}

InventoryItemUI* Inventory::FindEmptySlot() const {
    for (const Ref<InventoryItemUI>& entry : Items)
        if (InventoryItemUI* item = entry.Get(); item && !item->IsSaved()) return item;
    return nullptr;
}

void Inventory::OnItemClicked(InventoryItemUI* item) {
    Board* board = PlayerBoard.Get();
    if (!item || !item->IsSaved()) return;
    if (!board) {
        Log::Error("Inventory has no PlayerBoard");
        return;
    }
    UnitType kind = static_cast<UnitType>(item->Type->Value());
    References* references = References::Instance();
    if (!references || !references->GetSquad(kind)) {
        Log::Error("Inventory: entry " + std::to_string(item->Id) + " holds kind " +
                   std::to_string(static_cast<int>(kind)) +
                   ", which has no squad template; the entry is kept");
        return;
    }
    // The squad on the board and the emptied entry reach the store together.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // Spawning comes first because it needs the stored level and may fail; the entry is emptied
    // only once a squad exists, so a full board loses nothing.
    Squad* squad = board->SpawnSquad(kind, item->Level->Value(), nullptr, true);
    if (squad) {
        VibrationMgr::Vibrate(VibrationType::Selection);
        item->ResetState();
    } else {
        Refuse(GameTexts::Get().BoardFull);
    }
}

} // namespace ostrel

#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Board;
class InventoryItemUI;
class InventoryUnitSelector;
class Squad;
class UnitDragDrop;

/// The backpack (the player's "barracks"): keeps squads off the board in its entries. In the backpack
/// view dragging is off and a tap on a squad stores it; a tap on an entry brings the squad back to the
/// first free slot. The player's last squad on the board cannot be put away.
class Inventory : public Component {
public:
    /// The entries, in panel order; their number is the backpack's capacity.
    std::vector<Ref<InventoryItemUI>> Items;
    /// The player's board.
    Ref<Board> PlayerBoard;
    /// True while the backpack view is shown.
    bool IsInventoryShown = false;

    /// Editor fields "Items" and "PlayerBoard".
    void Fields(FieldVisitor& v) override;
    /// Finds the drag component and the picker, starts in the battlefield view, follows the view
    /// switcher, and binds every entry to its index.
    void Awake() override;
    /// Stops following the view switcher.
    void OnDestroy() override;

    /// The backpack view was left: dragging on, picker off.
    void EnableUnitDragDrop();
    /// The backpack view is shown: dragging off, picker on.
    void DisableUnitDragDrop();
    /// Stores `squad` in the first empty entry; refused (with its message) for the last squad on the
    /// board or a full backpack.
    bool TryAddItem(Squad* squad);
    /// The first empty entry, or null.
    InventoryItemUI* FindEmptySlot() const;
    /// Brings the entry's squad back to the first free slot; "Board is full!" when there is none.
    void OnItemClicked(InventoryItemUI* item);

private:
    Ref<UnitDragDrop> _unitDragDrop;
    Ref<InventoryUnitSelector> _unitSelector;
};

} // namespace ostrel

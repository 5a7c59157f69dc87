#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

class Squad;

/// One place on a board that holds at most one squad (a child object of the slot), with the floor
/// markings of the building phase.
class Slot : public Component {
public:
    /// Raised by AssignSquad when asked to save; every board listens and stores its own slots.
    static inline StaticEvent<Slot*> SlotModifiedEvent;

    /// The slot's number within its board (its index there), set by the board when it is created.
    int32_t Id = 0;
    /// Shown while a dragged squad could merge with this slot's squad.
    Ref<GameObject> Highlight;
    /// The slot's floor marking.
    Ref<GameObject> GraySprite;
    /// The mark of an empty slot the player may fill.
    Ref<GameObject> PlusSprite;
    /// Not the player's: nothing may be dropped here, the markings never show, and the slot is emptied
    /// at every battle load.
    bool UnavailableToPlayer = false;

    /// Editor fields "Highlight", "GraySprite", "PlusSprite" and "UnavailableToPlayer" (Id is the board's).
    void Fields(FieldVisitor& v) override;
    /// Hides the markings of a slot that is not the player's, and joins the registry's ExistingSlots.
    void Awake() override;

    /// The squad standing here, or null.
    Squad* AssignedSquad() const;
    /// Whether the markings are shown.
    bool ViewActive() const { return _viewActive; }

    /// Puts `newSquad` (or none) here, parenting it to the slot with its world position kept, and
    /// raises SlotModifiedEvent when `save`.
    void AssignSquad(Squad* newSquad, bool save);
    /// Shows the building-phase markings (never on a slot that is not the player's).
    void ResetView();
    /// Hides the markings.
    void DeactivateView();
    /// Hides the plus mark while the squad is lifted off the slot.
    void OnAssignedSquadMoveStart();
    /// Shows the merge highlight.
    void HighlightSlot();
    /// Hides the merge highlight.
    void HideHighlight();

private:
    void UpdatePlusSprite();

    Ref<Squad> _assignedSquad;
    bool _viewActive = true;
};

} // namespace ostrel

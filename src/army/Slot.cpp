/*
 * Keeps the link from a board place to its squad and decides which floor markings show. The plus
 * mark depends on two pieces of state, the assigned squad and _viewActive, and AssignSquad
 * refreshes it after each change. Slots closed to the player keep their markings off through Awake
 * and ResetView.
 */
#include "army/Slot.h"

#include "army/Squad.h"
#include "battle/References.h"
#include "platform/core/Transform.h"

namespace ostrel {

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}
} // namespace

void Slot::Fields(FieldVisitor& v) {
    v("Highlight", Highlight);
    v("GraySprite", GraySprite);
    v("PlusSprite", PlusSprite);
    v("UnavailableToPlayer", UnavailableToPlayer);
}

void Slot::Awake() {
    if (UnavailableToPlayer) DeactivateView();
    References::AddExistingSlot(this);
}

Squad* Slot::AssignedSquad() const {
    return _assignedSquad.Get();
}

// Changes only the slot's side of the link; the squad's own slot reference is set separately
// through Squad::AssignSlot or Initialize.
void Slot::AssignSquad(Squad* newSquad, bool save) {
    _assignedSquad = newSquad;
    if (newSquad) newSquad->transform()->SetParent(transform(), true);
    UpdatePlusSprite();
    if (save) SlotModifiedEvent.Invoke(this);
}

void Slot::ResetView() {
    if (UnavailableToPlayer) {
        DeactivateView();
        return;
    }
    SetActive(GraySprite, true);
    _viewActive = true;
    if (!_assignedSquad) SetActive(PlusSprite, true);
}

void Slot::DeactivateView() {
    _viewActive = false;
    SetActive(GraySprite, false);
    SetActive(PlusSprite, false);
}

void Slot::OnAssignedSquadMoveStart() {
    SetActive(PlusSprite, false);
}

void Slot::HighlightSlot() {
    SetActive(Highlight, true);
}

void Slot::HideHighlight() {
    SetActive(Highlight, false);
}

void Slot::UpdatePlusSprite() {
    // With the view off, emptying a slot leaves the plus mark hidden until ResetView.
    SetActive(PlusSprite, !_assignedSquad && _viewActive);
}

} // namespace ostrel

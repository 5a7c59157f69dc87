/*
 * Picks the live view by setting camera priorities, driven by two battlefield events, the Escape
 * key and direct calls. The backpack view also keeps a flag, which decides what the toggle does
 * and whether Escape is heeded. Its static events are raised after camera and flag are set, so a
 * listener that reads the flag sees the new view.
 */
#include "battle/ViewSwitcher.h"

#include "battle/Battlefield.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "shell/DialogMgr.h"

namespace ostrel {

namespace {
void SetPriority(const Ref<VirtualCamera>& camera, int priority) {
    // A camera reference that gives null is skipped, so the views still switch their flag and
    // raise their events without it.
    if (VirtualCamera* c = camera.Get()) c->priority = priority;
}
} // namespace

void ViewSwitcher::Fields(FieldVisitor& v) {
    v("UnitFocusCamera", UnitFocusCamera);
    v("DuringBattleCamera", DuringBattleCamera);
}

void ViewSwitcher::Awake() {
    _battlefield = GetComponent<Battlefield>();
    if (Battlefield* battlefield = _battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Add(this, &ViewSwitcher::ResetState);
        battlefield->BattleStartedEvent.Add(this, &ViewSwitcher::ShowDuringBattleView);
    }
}

void ViewSwitcher::OnDestroy() {
    // Removes the same pairs that Awake added, and nothing when no battlefield is there.
    if (Battlefield* battlefield = _battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Remove(this, &ViewSwitcher::ResetState);
        battlefield->BattleStartedEvent.Remove(this, &ViewSwitcher::ShowDuringBattleView);
    }
}

void ViewSwitcher::Update() {
    if (!_unitFocusActive || !Input::GetKeyDown(KeyCode::Escape)) return;
    // With no dialog manager the key acts as if no dialog were open.
    if (const DialogMgr* dialogs = DialogMgr::Instance(); dialogs && dialogs->AreThereActiveDialogs) return;
    ShowBattlefieldView();
}

void ViewSwitcher::ResetState() {
    SetPriority(UnitFocusCamera, 0);
    SetPriority(DuringBattleCamera, 0);
}

void ViewSwitcher::ShowDuringBattleView() {
    SetPriority(DuringBattleCamera, 100);
}

void ViewSwitcher::ShowInventoryView() {
    SetPriority(UnitFocusCamera, 100);
    _unitFocusActive = true;
    ShowingInventoryEvent.Invoke();
}

void ViewSwitcher::ShowBattlefieldView() {
    SetPriority(UnitFocusCamera, 0);
    _unitFocusActive = false;
    ShowingBattleViewEvent.Invoke();
}

void ViewSwitcher::ToggleInventoryView() {
    if (_unitFocusActive)
        ShowBattlefieldView();
    else
        ShowInventoryView();
}

} // namespace ostrel

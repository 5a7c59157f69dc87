/*
 * Shows dialogs one at a time. A request either goes straight to ShowDialog or waits in the queue;
 * when a dialog reports its close, OnDialogClosed destroys it and shows the next one waiting. The
 * active flag stays set through that handover and drops when the queue runs dry, at which point
 * the background clears.
 */
#include "shell/DialogMgr.h"

#include "platform/ui/RectTransform.h"
#include "shell/Const.h"

namespace ostrel {

namespace {
// How long the background takes to dim or clear.
constexpr float kBackgroundFade = 0.35f;
} // namespace

void DialogMgr::Fields(FieldVisitor& v) {
    v("currentCanvas", currentCanvas);
    v("currentGraphicRaycaster", currentGraphicRaycaster);
    v("dialogBackground", dialogBackground);
}

// The order matters: GetTemplate takes the first entry that matches its type.
std::vector<BaseDialog*> DialogMgr::DialogTemplates() {
    std::vector<BaseDialog*> templates;
    for (const Ref<BaseDialog>& entry : Const::Dialogs().dialogs)
        if (BaseDialog* dialog = entry.Get()) templates.push_back(dialog);
    return templates;
}

void DialogMgr::DialogShowRequested(BaseDialog* dialog) {
    if (!dialog) return;
    // With A, B and C requested in a row, A is shown and B and C wait; closing A shows B.
    if (!AreThereActiveDialogs && dialogQueue.empty())
        ShowDialog(dialog);
    else
        dialogQueue.emplace_back(dialog);
}

void DialogMgr::ShowDialog(BaseDialog* dialog) {
    // Set before the dialog's own hooks run, so a request made inside them is queued instead of
    // shown on top.
    AreThereActiveDialogs = true;
    if (CanvasRaycaster* raycaster = currentGraphicRaycaster.Get()) raycaster->SetEnabled(true);
    if (DialogBackground* background = dialogBackground.Get()) {
        // The fade-out branch also clears a background left dimmed by the dialog before.
        if (dialog->ShowDialogBackground())
            background->FadeIn(kBackgroundFade);
        else
            background->FadeOut(kBackgroundFade);
    }
    currentDialog = dialog;
    dialog->OnBeforeActivation();
    dialog->gameObject()->SetActive(true);
    if (RectTransform* rect = dialog->thisRect()) {
        // Zero offsets put the corners of the rectangle on its anchors.
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    dialog->DialogMgrShow();
}

void DialogMgr::OnDialogClosed(BaseDialog* dialog) {
    if (dialog) {
        dialog->gameObject()->SetActive(false);
        dialog->transform()->SetParent(nullptr);
        Destroy(dialog->gameObject());
    }
    while (!dialogQueue.empty()) {
        BaseDialog* next = dialogQueue.front().Get();
        // Removed before it is shown, so a close during ShowDialog finds the following entry and
        // not this one again. References that read as null are skipped: with a destroyed dialog
        // ahead of B, the same call shows B.
        dialogQueue.erase(dialogQueue.begin());
        if (next) {
            ShowDialog(next);
            return;
        }
    }
    AreThereActiveDialogs = false;
    if (DialogBackground* background = dialogBackground.Get()) background->FadeOut(kBackgroundFade);
}

void DialogMgr::HideDialogBackground() {
    if (DialogBackground* background = dialogBackground.Get()) background->FadeOut(0);
}

void DialogMgr::OnDialogBackgroundClicked() {
    if (BaseDialog* dialog = currentDialog.Get()) dialog->OnDialogBackgroundClicked();
}

void DialogMgr::ClearQueue() {
    // Taken out first, so that a queued dialog closing itself does not start the next one.
    std::vector<Ref<BaseDialog>> queued;
    queued.swap(dialogQueue);
    for (const Ref<BaseDialog>& entry : queued)
        if (BaseDialog* dialog = entry.Get()) dialog->Hide(true);
    AreThereActiveDialogs = false;
}

std::vector<BaseDialog*> DialogMgr::Queue() const {
    std::vector<BaseDialog*> queue;
    // Entries whose dialog is gone are left out, so the result can be shorter than the stored
    // queue.
    for (const Ref<BaseDialog>& entry : dialogQueue)
        if (BaseDialog* dialog = entry.Get()) queue.push_back(dialog);
    return queue;
}

} // namespace ostrel

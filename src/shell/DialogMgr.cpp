#include "shell/DialogMgr.h"

namespace ostrel {

void DialogMgr::Fields(FieldVisitor& v) {
    v("currentCanvas", currentCanvas);
}

// The dialog templates are the loaded templates that carry a dialog; the constants holder's ordered
// list takes their place once it exists.
std::vector<BaseDialog*> DialogMgr::DialogTemplates() {
    return Resources::FindObjectsOfTypeAll<BaseDialog>();
}

void DialogMgr::DialogShowRequested(BaseDialog* dialog) {
    if (!dialog) return;
    if (!AreThereActiveDialogs && dialogQueue.empty())
        ShowDialog(dialog);
    else
        dialogQueue.emplace_back(dialog);
}

void DialogMgr::ShowDialog(BaseDialog* dialog) {
    AreThereActiveDialogs = true;
    currentDialog = dialog;
    dialog->OnBeforeActivation();
    dialog->gameObject()->SetActive(true);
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
        dialogQueue.erase(dialogQueue.begin());
        if (next) {
            ShowDialog(next);
            return;
        }
    }
    AreThereActiveDialogs = false;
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
    for (const Ref<BaseDialog>& entry : dialogQueue)
        if (BaseDialog* dialog = entry.Get()) queue.push_back(dialog);
    return queue;
}

} // namespace ostrel

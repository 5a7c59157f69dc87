#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRaycaster.h"
#include "shell/BaseDialog.h"
#include "shell/DialogBackground.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

/// The scene's dialog manager: makes dialogs from their templates, shows one at a time and queues
/// the others, first in first out, and dims the screen behind them.
class DialogMgr : public SceneSingleton<DialogMgr> {
public:
    /// The canvas that hosts every dialog; dialog positions are in its local space.
    Ref<Canvas> currentCanvas;
    /// The canvas's pointer receiver, enabled whenever a dialog is shown.
    Ref<CanvasRaycaster> currentGraphicRaycaster;
    /// The dimming layer.
    Ref<DialogBackground> dialogBackground;
    /// True from the first dialog shown until the queue runs empty; input waits meanwhile.
    bool AreThereActiveDialogs = false;
    /// The dialog shown last (reads as null once it is destroyed).
    Ref<BaseDialog> currentDialog;

    /// Editor fields "currentCanvas", "currentGraphicRaycaster" and "dialogBackground".
    void Fields(FieldVisitor& v) override;

    /// A new, inactive copy of T's template under the dialog canvas (scale 1, at its centre), for the
    /// caller to fill and then RequestShow(). With no template of T: one log line and null, which
    /// every caller checks.
    template <class T> T* Create();
    /// The first dialog template that is a T, or null.
    template <class T> T* GetTemplate() const;

    /// Shows `dialog` at once when nothing is shown or waiting, else queues it.
    void DialogShowRequested(BaseDialog* dialog);
    /// A dialog's exit ended: it is destroyed and the next queued dialog is shown, or the background
    /// clears when none waits.
    void OnDialogClosed(BaseDialog* dialog);
    /// Nothing (kept for the dialogs that may report their showing).
    void OnDialogOpened(BaseDialog*) {}
    /// Passes a background click to the dialog shown.
    void OnDialogBackgroundClicked();
    /// Clears the background at once.
    void HideDialogBackground();
    /// Closes every queued dialog at once (none of them is shown) and leaves the manager idle.
    void ClearQueue();
    /// The dialogs waiting, in order.
    std::vector<BaseDialog*> Queue() const;

private:
    void ShowDialog(BaseDialog* dialog);
    /// Every dialog template, in the order of the constants' dialog list.
    static std::vector<BaseDialog*> DialogTemplates();

    std::vector<Ref<BaseDialog>> dialogQueue;
};

template <class T> T* DialogMgr::GetTemplate() const {
    for (BaseDialog* dialog : DialogTemplates())
        if (T* t = dynamic_cast<T*>(dialog)) return t;
    return nullptr;
}

template <class T> T* DialogMgr::Create() {
    T* original = GetTemplate<T>();
    if (!original) {
        Log::Error("DialogMgr: no dialog template of class " + ReadableTypeName(typeid(T)));
        return nullptr;
    }
    // Copied at the scene root, then put under the canvas: the copy's own set-up runs before it has
    // a parent, as it does for every dialog.
    T* dialog = Instantiate(original);
    if (!dialog) return nullptr;
    dialog->gameObject()->SetActive(false);
    if (Canvas* canvas = currentCanvas.Get()) dialog->transform()->SetParent(canvas->transform());
    dialog->transform()->SetLocalScale(glm::vec3(1));
    dialog->transform()->SetLocalPosition(glm::vec3(0));
    return dialog;
}

} // namespace ostrel

#include "shell/BaseDialog.h"

#include "platform/core/Transform.h"
#include "shell/DialogMgr.h"

namespace ostrel {

void BaseDialog::RequestShow() {
    if (DialogMgr* mgr = DialogMgr::Instance())
        mgr->DialogShowRequested(this);
    else
        Log::Error("BaseDialog.RequestShow: no DialogMgr in the scene");
}

void BaseDialog::DialogMgrShow() {
    OnShow();
    transform()->SetAsLastSibling();
    StopRoutine(_inRoutine);
    _isActive = true;
    _inRoutine = StartCoroutine(InAnimation());
}

void BaseDialog::Hide(bool immediate) {
    backButtonHideAvailable = false;
    OnHide();
    StopRoutine(_inRoutine);
    StopRoutine(_outRoutine);
    if (immediate) {
        OutAnimationStarted();
        OutAnimationEnded();
        return;
    }
    if (!gameObject()->activeInHierarchy()) return; // never shown: there is nothing to animate out
    _outRoutine = StartCoroutine(OutAnimation());
}

void BaseDialog::OnDialogBackgroundClicked() {
    if (backButtonHideAvailable && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::OutAnimationEnded() {
    if (DialogMgr* mgr = DialogMgr::Instance()) mgr->OnDialogClosed(this);
    _isActive = false;
}

Routine BaseDialog::InAnimation() {
    InAnimationStarted();
    co_await WaitForSeconds{AnimationInTime()};
    _inRoutine = {};
    InAnimationEnded();
}

Routine BaseDialog::OutAnimation() {
    OutAnimationStarted();
    co_await WaitForSeconds{AnimationOutTime()};
    _outRoutine = {};
    OutAnimationEnded();
}

void BaseDialog::StopRoutine(RoutineHandle& handle) {
    if (handle) StopCoroutine(handle);
    handle = {};
}

} // namespace ostrel

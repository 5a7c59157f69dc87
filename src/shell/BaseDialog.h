#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ostrel {

/// A modal window: created from its template for one showing, queued by the DialogMgr while another
/// dialog is on screen, shown until its own code hides it, then destroyed. The entrance and exit take
/// AnimationInTime() and AnimationOutTime() seconds of game time; their looks (fades, moves) belong to
/// the dialog framework's animations.
class BaseDialog : public Component {
public:
    /// True from the start of the entrance until the exit has ended.
    bool IsActive() const { return _isActive; }

    /// Asks the manager to show this dialog now, or after the dialogs before it.
    void RequestShow();
    /// Starts the exit; with `immediate` the dialog is closed (and the next queued one shown) before
    /// this returns.
    void Hide(bool immediate);

    /// Called by the manager before the dialog object is activated.
    virtual void OnBeforeActivation() {}
    /// Starts the showing: OnShow, drawn over its siblings, entrance begins.
    virtual void DialogMgrShow();
    /// Whether the dim background fades in behind this dialog.
    virtual bool ShowDialogBackground() const { return true; }
    /// Whether the back key or a background click closes this dialog.
    virtual bool HidesOnBackClicked() const { return false; }
    /// Closes the dialog on a background click once it is fully shown, if it allows that.
    void OnDialogBackgroundClicked();

protected:
    /// First step of a showing.
    virtual void OnShow() {}
    /// First step of Hide, before the exit starts.
    virtual void OnHide() {}
    /// The entrance begins.
    virtual void InAnimationStarted() {}
    /// The entrance has ended: from now the back key and the background may close the dialog.
    virtual void InAnimationEnded() { backButtonHideAvailable = true; }
    /// The exit begins.
    virtual void OutAnimationStarted() {}
    /// Hands the dialog back to the manager, which destroys it.
    virtual void OutAnimationEnded();
    /// Length of the entrance in seconds.
    virtual float AnimationInTime() const { return 0.2f; }
    /// Length of the exit in seconds.
    virtual float AnimationOutTime() const { return 0.2f; }

    /// True between the end of the entrance and the call of Hide.
    bool backButtonHideAvailable = false;

private:
    Routine InAnimation();
    Routine OutAnimation();
    void StopRoutine(RoutineHandle& handle);

    bool _isActive = false;
    RoutineHandle _inRoutine;
    RoutineHandle _outRoutine;
};

} // namespace ostrel

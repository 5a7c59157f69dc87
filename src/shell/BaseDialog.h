#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SequenceHandle.h"
#include "shell/DialogAnimationType.h"

namespace ostrel {

class CanvasGroup;
class RectTransform;

/// A modal window: created from its template for one showing (DialogMgr::Create), queued by the
/// manager while another dialog is on screen, shown until its own code hides it, then destroyed.
///
/// Both animations are built once, when the dialog component is created, as paused sequences whose
/// steps are callbacks; a step that moves, scales or fades starts a tween of its own. Hiding during
/// the entrance therefore drops the entrance's later steps (InAnimationEnded among them: the dialog
/// never becomes interactable) while a tween it already started plays on beside the exit's tween.
/// Times and eases are read once, at creation.
class BaseDialog : public Component {
public:
    /// Reads the root's group and rect, builds both animations, then calls OnAwake.
    void Awake() override;
    /// The back key closes the dialog once fully shown, if it allows that.
    void Update() override;
    /// Kills both animations where they stand.
    void OnDestroy() override;

    /// The group on the dialog's root: its alpha, raycast blocking and interactability.
    CanvasGroup* canvasGroup() const;
    /// The dialog root's rect.
    RectTransform* thisRect() const;
    /// True from the start of the entrance until the exit has ended.
    bool IsActive() const { return _isActive; }
    /// True between the end of the entrance and the call of Hide.
    bool BackButtonHideAvailable() const { return backButtonHideAvailable; }

    /// Asks the manager to show this dialog now, or after the dialogs before it.
    void RequestShow();
    /// Starts the exit (dropping what is left of the entrance); with `immediate` the exit runs to its
    /// end at once, so the dialog is closed and the next queued one shown before this returns.
    void Hide(bool immediate);
    /// Runs the rest of a playing entrance at once.
    void ShowImmediatelyIfShowing();
    /// Closes the dialog on a background click once fully shown, if it allows that.
    void OnDialogBackgroundClicked();

    /// Called by the manager before the dialog object is activated.
    virtual void OnBeforeActivation() {}
    /// Starts the showing: OnShow, at the hiding position, drawn over its siblings, entrance begins.
    virtual void DialogMgrShow();
    /// Whether the dim background fades in behind this dialog.
    virtual bool ShowDialogBackground() const { return true; }
    /// Whether the back key or a background click closes this dialog.
    virtual bool HidesOnBackClicked() const { return false; }

protected:
    /// First step of a showing.
    virtual void OnShow() {}
    /// First step of Hide, before the animations change.
    virtual void OnHide() {}
    /// Last step of the creation, after the animations and positions are set.
    virtual void OnAwake() {}
    /// The entrance begins: placed and shown, blocking pointers but not yet interactable.
    virtual void InAnimationStarted();
    /// The entrance has ended: interactable, and the back key and the background may close it.
    virtual void InAnimationEnded();
    /// The exit begins: no longer interactable nor blocking.
    virtual void OutAnimationStarted();
    /// The exit has ended: hands the dialog back to the manager, which destroys it.
    virtual void OutAnimationEnded();
    virtual DialogAnimationType GetAnimationType() const { return DialogAnimationType::FADE; }
    /// Length of the entrance in seconds.
    virtual float AnimationInTime() const { return 0.2f; }
    /// Length of the exit in seconds.
    virtual float AnimationOutTime() const { return 0.2f; }
    virtual Ease AnimationInEaseType() const { return Ease::OutExpo; }
    virtual Ease AnimationOutEaseType() const { return Ease::InExpo; }

    SequenceHandle inSequence;
    SequenceHandle outSequence;
    /// Local position while shown, and from which it comes in.
    glm::vec3 showingPosition{0};
    glm::vec3 hidingPosition{0};
    /// True only between the end of the entrance and the call of Hide.
    bool backButtonHideAvailable = false;

private:
    void BuildAnimations();
    /// A point given in percent of the dialog canvas (0 at its left or bottom edge, 100 at the right
    /// or top edge) in the canvas's local space, z = 0.
    static glm::vec3 PercentPoint(float xPercent, float yPercent);
    void FadeTo(float alpha, float duration, Ease ease);
    void MoveTo(const glm::vec3& to, float duration, Ease ease);
    /// With the tweening library's default ease.
    void ScaleTo(float to, float duration);

    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _thisRect;
    bool _isActive = false;
};

} // namespace ostrel

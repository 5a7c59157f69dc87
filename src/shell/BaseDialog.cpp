/*
 * Takes a dialog through one showing. Awake builds a paused entrance and exit, DialogMgrShow
 * starts the entrance, and Hide cuts it off and starts the exit, whose last step hands the dialog
 * back to the manager. Callbacks in the two sequences switch the group's input: pointers are
 * blocked from the entrance's start, controls work from its end, and the exit's start turns both
 * off. `backButtonHideAvailable` is set by InAnimationEnded and cleared by Hide, which limits the
 * back key and background clicks to the time between.
 */
#include "shell/BaseDialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "shell/DialogMgr.h"

namespace ostrel {

namespace {
// The pulse of a dialog shown at once: three scale steps of a third of the entrance each.
constexpr float kPulseStep = 0.33f;
} // namespace

// --- Creation ----------------------------------------------------------------------------------------------

void BaseDialog::Awake() {
    _thisRect = dynamic_cast<RectTransform*>(transform());
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>(); // every dialog fades through one
    _canvasGroup = group;
    group->interactable = true;
    group->blocksRaycasts = false;
    group->SetAlpha(GetAnimationType() == DialogAnimationType::FADE ? 0 : 1);
    BuildAnimations();
    hidingPosition.z = 0;
    showingPosition.z = 0;
    OnAwake();
}

// Runs from Awake, not the constructor, so a derived dialog's type, times and eases apply. The
// durations and the exit's ease are read here; the entrance's ease is read when its step runs.
void BaseDialog::BuildAnimations() {
    const float in = AnimationInTime();
    const float out = AnimationOutTime();
    Ref<BaseDialog> self = this;
    // Both helpers look the dialog up again when a step runs, so a step that outlives it does
    // nothing. Calling through a member pointer still reaches a derived class's override.
    auto step = [self](void (BaseDialog::*method)()) {
        return [self, method] {
            if (BaseDialog* dialog = self.Get()) (dialog->*method)();
        };
    };
    auto call = [self](auto f) {
        return [self, f] {
            if (BaseDialog* dialog = self.Get()) f(*dialog);
        };
    };
    // With auto-kill off, a finished sequence stays valid until Hide or OnDestroy kills it.
    inSequence = Tween::Sequence().SetAutoKill(false);
    outSequence = Tween::Sequence().SetAutoKill(false);
    // Added ahead of the other steps at time 0, because the entrance's fade or move must start
    // from the alpha or position set here.
    inSequence.InsertCallback(0, step(&BaseDialog::InAnimationStarted));
    outSequence.InsertCallback(0, step(&BaseDialog::OutAnimationStarted));

    const DialogAnimationType type = GetAnimationType();
    glm::vec3 leaving{0};
    switch (type) {
    case DialogAnimationType::FADE:
        inSequence.InsertCallback(0, call([in](BaseDialog& d) { d.FadeTo(1, in, d.AnimationInEaseType()); }));
        if (CanvasGroup* group = _canvasGroup.Get())
            outSequence.Insert(0, UiTweens::Fade(group, 0, out).SetEase(AnimationOutEaseType()));
        break;
    case DialogAnimationType::INSTANT_AND_SCALE:
        // With the default 0.2 s the three pulses start at 0, 0.066 and 0.132 s and end at 0.198
        // s, just before InAnimationEnded. The dialog jumps to its place at once, since this type
        // does not travel.
        inSequence.InsertCallback(0, call([in](BaseDialog& d) {
                                      d.transform()->SetLocalScale(glm::vec3(1));
                                      d.transform()->SetLocalPosition(d.showingPosition);
                                      d.ScaleTo(1.02f, kPulseStep * in);
                                  }));
        inSequence.InsertCallback(kPulseStep * in,
                                  call([in](BaseDialog& d) { d.ScaleTo(0.99f, kPulseStep * in); }));
        inSequence.InsertCallback(2 * kPulseStep * in,
                                  call([in](BaseDialog& d) { d.ScaleTo(1, kPulseStep * in); }));
        outSequence.Insert(0, Tween::Scale(transform(), 1.02f, out).SetEase(AnimationOutEaseType()));
        break;
    case DialogAnimationType::MOVE_BOT:
        hidingPosition = PercentPoint(50, -50);
        showingPosition = PercentPoint(50, 50);
        // This type goes back the way it came; the other two moves carry on across the screen and
        // leave at the opposite edge.
        leaving = hidingPosition;
        break;
    case DialogAnimationType::MOVE_FROM_LEFT:
        hidingPosition = PercentPoint(-50, 50);
        showingPosition = PercentPoint(50, 50);
        leaving = PercentPoint(150, 50);
        break;
    case DialogAnimationType::MOVE_FROM_TOP:
        hidingPosition = PercentPoint(50, 150);
        showingPosition = PercentPoint(50, 50);
        leaving = PercentPoint(50, -50);
        break;
    }
    if (type == DialogAnimationType::MOVE_BOT || type == DialogAnimationType::MOVE_FROM_LEFT ||
        type == DialogAnimationType::MOVE_FROM_TOP) {
        inSequence.InsertCallback(
            0, call([in](BaseDialog& d) { d.MoveTo(d.showingPosition, in, d.AnimationInEaseType()); }));
        // Unlike the entrance's move, this tween belongs to the sequence itself, so completing the
        // exit at once completes the move too.
        outSequence.Insert(0, Tween::LocalMove(transform(), leaving, out).SetEase(AnimationOutEaseType()));
    }
    inSequence.InsertCallback(in, step(&BaseDialog::InAnimationEnded));
    outSequence.InsertCallback(out, step(&BaseDialog::OutAnimationEnded));
    // Both wait here until Restart, in DialogMgrShow for the entrance and in Hide for the exit.
    inSequence.Pause();
    outSequence.Pause();
}

glm::vec3 BaseDialog::PercentPoint(float xPercent, float yPercent) {
    // The dialog canvas covers the screen in pixels, centred on its pivot; without one, the screen.
    UIRect area;
    area.size = glm::vec2(Screen::width(), Screen::height());
    area.min = -area.size / 2.0f;
    DialogMgr* mgr = DialogMgr::Instance();
    if (Canvas* canvas = mgr ? mgr->currentCanvas.Get() : nullptr)
        if (RectTransform* rect = canvas->rectTransform()) area = rect->rect();
    // On a centred canvas 1080 wide, min.x is -540: 50 percent gives 0, and -50 percent gives -540
    // - 540 = -1080, one full width left of the centre.
    glm::vec2 p = area.min + area.size * glm::vec2(xPercent, yPercent) / 100.0f;
    return glm::vec3(p, 0);
}

// --- Steps -------------------------------------------------------------------------------------------------

void BaseDialog::FadeTo(float alpha, float duration, Ease ease) {
    if (CanvasGroup* group = _canvasGroup.Get()) UiTweens::Fade(group, alpha, duration).SetEase(ease);
}

void BaseDialog::MoveTo(const glm::vec3& to, float duration, Ease ease) {
    Tween::LocalMove(transform(), to, duration).SetEase(ease);
}

void BaseDialog::ScaleTo(float to, float duration) {
    Tween::Scale(transform(), to, duration);
}

void BaseDialog::InAnimationStarted() {
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    if (GetAnimationType() == DialogAnimationType::FADE) {
        group->SetAlpha(0);
    } else {
        transform()->SetLocalPosition(hidingPosition);
        group->SetAlpha(1);
    }
    group->blocksRaycasts = true;
    group->interactable = false;
}

void BaseDialog::InAnimationEnded() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->interactable = true;
    backButtonHideAvailable = true;
}

void BaseDialog::OutAnimationStarted() {
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void BaseDialog::OutAnimationEnded() {
    if (CanvasGroup* group = _canvasGroup.Get()) group->blocksRaycasts = false;
    // IsActive() is still true during this call. The dialog must outlive it, since `_isActive` is
    // written afterwards.
    if (DialogMgr* mgr = DialogMgr::Instance()) mgr->OnDialogClosed(this);
    _isActive = false;
}

// --- Showing and hiding ------------------------------------------------------------------------------------

CanvasGroup* BaseDialog::canvasGroup() const {
    return _canvasGroup.Get();
}
RectTransform* BaseDialog::thisRect() const {
    return _thisRect.Get();
}

void BaseDialog::RequestShow() {
    if (DialogMgr* mgr = DialogMgr::Instance())
        mgr->DialogShowRequested(this);
    else
        Log::Error("BaseDialog.RequestShow: no DialogMgr in the scene");
}

void BaseDialog::DialogMgrShow() {
    OnShow();
    // The entrance's first step sets this position too; setting it here covers the time until that
    // step runs.
    transform()->SetLocalPosition(hidingPosition);
    transform()->SetAsLastSibling();
    inSequence.Restart();
    _isActive = true;
}

void BaseDialog::Hide(bool immediate) {
    // Cleared before OnHide and the exit, so a back key or background click during the exit cannot
    // call Hide again.
    backButtonHideAvailable = false;
    OnHide();
    if (inSequence.IsValid()) {
        // Passing false skips the callbacks still to come. InAnimationEnded would otherwise make
        // the group interactable and set the flag just cleared.
        inSequence.Complete(false);
        inSequence.Kill();
    }
    outSequence.Restart();
    // Passing true runs the exit's callbacks, so OutAnimationEnded reaches the manager inside this
    // call. Add no work on the dialog after it.
    if (immediate) outSequence.Complete(true);
}

void BaseDialog::ShowImmediatelyIfShowing() {
    // The callbacks are wanted here, so that InAnimationEnded opens the dialog to input. A fade or
    // move that a step has already started keeps its own pace.
    if (_isActive && inSequence.IsPlaying()) inSequence.Complete(true);
}

void BaseDialog::OnDialogBackgroundClicked() {
    if (backButtonHideAvailable && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::Update() {
    // A dialog still waiting in the manager's queue has the flag false, so Escape does not close
    // it.
    if (backButtonHideAvailable && Input::GetKeyDown(KeyCode::Escape) && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::OnDestroy() {
    inSequence.Kill();
    outSequence.Kill();
}

} // namespace ostrel

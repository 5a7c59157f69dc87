/*
 * Drives the press feedback of a button by tweening the scale of a separate object. Awake hooks
 * the handlers into the trigger beside it; from then on an accepted press sets the held flag and
 * shrinks the object, and a release clears the flag and grows it back. A release can arrive from
 * the trigger or from the polling in Update. Without a trigger nothing is hooked up and presses
 * are refused.
 */
#include "shell/ButtonBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/ButtonBaseEventTrigger.h"
#include "shell/ButtonInput.h"

namespace ostrel {

namespace {
constexpr float kScaleTime = 0.1f;
} // namespace

void ButtonBase::Fields(FieldVisitor& v) {
    v("scaleOnClick", scaleOnClick);
    v("gobToScale", gobToScale);
    v("imageToGrey", imageToGrey);
}

void ButtonBase::Awake() {
    ButtonBaseEventTrigger* trigger = GetComponent<ButtonBaseEventTrigger>();
    eventTrigger = trigger;
    if (!trigger) {
        Log::Error("ButtonBase on " + gameObject()->GetName() + ": no ButtonBaseEventTrigger beside it");
        return;
    }
    trigger->pointerUpCanceled.Add(this, &ButtonBase::PointerUpCancelled);
    trigger->AddEntry(UIEventKind::PointerDown).AddListener(this, &ButtonBase::PointerDown);
    trigger->AddEntry(UIEventKind::PointerUp).AddListener(this, &ButtonBase::PointerUp);
}

void ButtonBase::Update() {
    // The trigger drops a release that comes less than 200 ms after the last click; this poll can
    // still grow the button back. PointerUp clears the flag, so it fires once per press.
    if (_isDown && ButtonInput::TouchUp()) PointerUp();
}

void ButtonBase::OnDestroy() {
    if (GameObject* scaled = gobToScale.Get()) Tween::Kill(scaled->transform(), false);
}

void ButtonBase::SetSoundDisabled(bool disabled) {
    if (ButtonBaseEventTrigger* trigger = eventTrigger.Get()) trigger->SoundDisabled = disabled;
}

void ButtonBase::SetButtonEnabled(bool enabled) {
    if (ButtonBaseEventTrigger* trigger = eventTrigger.Get()) trigger->ButtonEnabled = enabled;
}

void ButtonBase::PointerDown() {
    ButtonBaseEventTrigger* trigger = eventTrigger.Get();
    // The trigger filters a press by the input lock alone, so a disabled button has to be turned
    // away here.
    if (ButtonInput::InputLocked() || !trigger || !trigger->ButtonEnabled) return;
    _isDown = true;
    trigger->EventCanceled = false;
    ScaleTo(minScale.x);
}

void ButtonBase::PointerUp() {
    _isDown = false;
    if (!ButtonInput::InputLocked()) ScaleTo(maxScale.x);
}

void ButtonBase::PointerUpCancelled() {
    _isDown = false;
    ButtonBaseEventTrigger* trigger = eventTrigger.Get();
    GameObject* scaled = gobToScale.Get();
    if (!trigger || !trigger->ButtonEnabled || !scaleOnClick || !scaled) return;
    Tween::Kill(scaled->transform(), true);
    // With the scale already at 1, the tween started below runs from 1 to 1 and shows no movement.
    scaled->transform()->SetLocalScale(maxScale);
    ScaleTo(maxScale.x);
}

void ButtonBase::ToggleGrey(bool toggle) {
    Image* image = imageToGrey.Get();
    if (!image) {
        Log::Error("ButtonBase.ToggleGrey on " + gameObject()->GetName() + ": no image to colour");
        return;
    }
    image->SetColor(toggle ? Color::White() : Color{0.5f, 0.5f, 0.5f, 1});
}

void ButtonBase::ScaleTo(float to) {
    GameObject* scaled = gobToScale.Get();
    if (!scaleOnClick || !scaled) return;
    Transform* t = scaled->transform();
    // Running tweens go first; otherwise a quick release would leave two pairs writing the same x
    // and y.
    Tween::Kill(t, true);
    Tween::ScaleX(t, to, kScaleTime).SetEase(Ease::OutSine);
    Tween::ScaleY(t, to, kScaleTime).SetEase(Ease::OutSine);
}

} // namespace ostrel

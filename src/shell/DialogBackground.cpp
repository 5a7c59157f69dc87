/*
 * Fades the dimming image between clear and its target colour, and hands clicks on it to the
 * dialog manager. Both fade directions share FadeTo, which does nothing without an image.
 */
#include "shell/DialogBackground.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "shell/ButtonBaseEventTrigger.h"
#include "shell/DialogMgr.h"

namespace ostrel {

void DialogBackground::Fields(FieldVisitor& v) {
    v("background", background);
    v("buttonBaseEventTrigger", buttonBaseEventTrigger);
    v("targetColor", targetColor);
}

void DialogBackground::Awake() {
    if (Image* image = background.Get()) image->raycastTarget = false;
    if (ButtonBaseEventTrigger* trigger = buttonBaseEventTrigger.Get()) trigger->SoundDisabled = true;
}

void DialogBackground::FadeIn(float time) {
    FadeTo(targetColor, time, true);
}

void DialogBackground::FadeOut(float time) {
    FadeTo(defaultColor, time, false);
}

void DialogBackground::FadeTo(const Color& color, float time, bool takesPointers) {
    Image* image = background.Get();
    if (!image) return;
    // Set before the fade rather than after it, so pointers are blocked or let through from the
    // first frame.
    image->raycastTarget = takesPointers;
    // An earlier fade still running would go on writing its own colour over the new one.
    Tween::Kill(image);
    if (time <= 0)
        image->SetColor(color);
    else
        UiTweens::ToColor(image, color, time);
}

void DialogBackground::OnBackgroundClicked() {
    if (DialogMgr* mgr = DialogMgr::Instance()) mgr->OnDialogBackgroundClicked();
}

} // namespace ostrel

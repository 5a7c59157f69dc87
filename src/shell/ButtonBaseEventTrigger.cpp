/*
 * Filters pointer notifications before the button's entries run. Leaving the button marks the
 * press as cancelled; a release that finds the mark clears it and raises pointerUpCanceled instead
 * of a click, while a new press starts unmarked.
 */
#include "shell/ButtonBaseEventTrigger.h"

#include <cmath>

#include "platform/core/Time.h"
#include "shell/ButtonInput.h"

namespace ostrel {

namespace {
constexpr float kDoubleClickMs = 200;
} // namespace

void ButtonBaseEventTrigger::Fields(FieldVisitor& v) {
    EventTrigger::Fields(v);
    v("ButtonEnabled", ButtonEnabled);
    v("SoundDisabled", SoundDisabled);
}

void ButtonBaseEventTrigger::OnPointerDown(const PointerEventData&) {
    if (ButtonInput::InputLocked()) return;
    EventCanceled = false;
    Run(UIEventKind::PointerDown);
}

void ButtonBaseEventTrigger::OnPointerExit(const PointerEventData&) {
    if (ButtonInput::InputLocked()) return;
    EventCanceled = true;
    Run(UIEventKind::PointerExit);
}

void ButtonBaseEventTrigger::OnPointerUp(const PointerEventData& data) {
    // Tested before the lock and the enabled flag, so a cancelled press is reported even while
    // input is locked.
    if (EventCanceled || data.canceled) {
        EventCanceled = false;
        pointerUpCanceled.Invoke();
        return;
    }
    if (ButtonInput::InputLocked() || !ButtonEnabled) return;
    const float now = Time::time() * 1000;
    // After a click at 1000 ms, a release at 1150 is dropped and leaves the stored time alone, so
    // one at 1210 counts.
    if (std::abs(now - previousClickTime) < kDoubleClickMs) return;
    previousClickTime = now;
    Run(UIEventKind::PointerUp);
}

} // namespace ostrel

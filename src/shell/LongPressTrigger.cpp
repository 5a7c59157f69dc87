/*
 * Times a held pointer in Update; the pointer events only start and cancel the count.
 */
#include "shell/LongPressTrigger.h"

#include "platform/core/Time.h"

namespace ostrel {

void LongPressTrigger::Fields(FieldVisitor& v) {
    v("holdSeconds", holdSeconds);
    v("onLongPress", onLongPress);
}

void LongPressTrigger::Update() {
    if (!_holding) return;
    // Unscaled time, so a changed time scale neither stretches nor shortens the hold.
    _held += Time::unscaledDeltaTime();
    if (_held < holdSeconds) return;
    _holding = false; // one call per press, however long it is held
    onLongPress.Invoke();
}

void LongPressTrigger::OnPointerDown(const PointerEventData&) {
    _holding = true;
    _held = 0;
}

void LongPressTrigger::OnPointerUp(const PointerEventData&) {
    _holding = false;
}

void LongPressTrigger::OnPointerExit(const PointerEventData&) {
    // Coming back onto the element does not resume the count; that takes a new press.
    _holding = false;
}

} // namespace ostrel

#pragma once
#include "platform/core/Event.h"
#include "platform/ui/EventTrigger.h"

namespace ostrel {

/// The pointer receiver of every button: filters the toolkit's notifications (input lock, disabled
/// button, a press that left the button, two clicks less than 200 ms apart) and runs the entries set
/// on it for the survivors. A button's click is its accepted pointer-up: the click handlers are the
/// PointerUp entries; PointerClick entries are never run, so no handler slips past the filters.
class ButtonBaseEventTrigger : public EventTrigger {
public:
    /// Editor fields "triggers", "ButtonEnabled" and "SoundDisabled".
    void Fields(FieldVisitor& v) override;

    /// Called instead of the click when a cancelled press is released.
    Event<> pointerUpCanceled;
    /// A disabled button ignores presses and clicks.
    bool ButtonEnabled = true;
    /// Marks a button that makes no click sound (no click sound is played anywhere yet).
    bool SoundDisabled = false;

    /// Ignored while input is locked; otherwise clears EventCanceled and runs the PointerDown entries.
    void OnPointerDown(const PointerEventData& data) override;
    /// Ignored while input is locked; otherwise sets EventCanceled and runs the PointerExit entries.
    void OnPointerExit(const PointerEventData& data) override;
    /// A cancelled press calls pointerUpCanceled; otherwise, unless input is locked, the button is
    /// disabled or the last click was less than 200 ms of game time ago, runs the PointerUp entries.
    void OnPointerUp(const PointerEventData& data) override;
    /// Nothing: the click is the accepted pointer-up.
    void OnPointerClick(const PointerEventData&) override {}

private:
    /// Game time of the last click, in milliseconds (0 at start: a click in the first 0.2 s is dropped).
    float previousClickTime = 0;
};

} // namespace ostrel

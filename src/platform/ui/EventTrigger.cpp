/*
 * Routes each pointer notification through Run to the entries of its kind. The notifications share
 * EventCanceled, so what a release runs depends on what came before it.
 */
#include "platform/ui/EventTrigger.h"

namespace ostrel {

void EventTrigger::OnPointerEnter(const PointerEventData&) {
    Run(UIEventKind::PointerEnter);
}

void EventTrigger::OnPointerExit(const PointerEventData&) {
    EventCanceled = true;
    Run(UIEventKind::PointerExit);
}

void EventTrigger::OnPointerDown(const PointerEventData&) {
    // An exit without a press sets the flag too, so each press has to start clean.
    EventCanceled = false;
    Run(UIEventKind::PointerDown);
}

void EventTrigger::OnPointerUp(const PointerEventData& data) {
    if (EventCanceled || data.canceled) {
        // Cleared before the handlers run, so they already see the press as finished.
        EventCanceled = false;
        Run(UIEventKind::PointerCancel);
        return;
    }
    Run(UIEventKind::PointerUp);
}

void EventTrigger::OnPointerClick(const PointerEventData&) {
    Run(UIEventKind::PointerClick);
}

UIEvent& EventTrigger::AddEntry(UIEventKind kind) {
    triggers.push_back(EventTriggerEntry{kind, {}});
    return triggers.back().callback;
}

void EventTrigger::Run(UIEventKind kind) {
    // By index: a handler may append entries, which moves the list.
    size_t count = triggers.size();
    // The second bound ends the loop if a handler shortens the list.
    for (size_t i = 0; i < count && i < triggers.size(); ++i)
        if (triggers[i].eventID == kind) triggers[i].callback.Invoke();
}

} // namespace ostrel

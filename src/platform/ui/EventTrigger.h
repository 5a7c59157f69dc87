#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventTriggerEntry.h"
#include "platform/ui/PointerHandler.h"

namespace ostrel {

/// Forwards pointer notifications to handlers: a list of entries, each a notification kind with its
/// handlers, set in content or appended in code. Subclasses (buttons) override the notifications to
/// filter them and call `Run` for the entries they let through.
///
/// `EventCanceled` marks a press whose pointer left the element: a pointer-down clears it, a
/// pointer-exit sets it, and the release of a cancelled press runs the `PointerCancel` entries instead
/// of the `PointerUp` ones (and brings no click).
class EventTrigger : public Component, public PointerHandler {
public:
    void Fields(FieldVisitor& v) override { v("triggers", triggers); }

    /// The entries, in the order they run.
    std::vector<EventTriggerEntry> triggers;
    /// The pointer left the element after it went down: the coming release is no click.
    bool EventCanceled = false;

    /// Runs the PointerEnter entries.
    void OnPointerEnter(const PointerEventData& data) override;
    /// Sets EventCanceled and runs the PointerExit entries.
    void OnPointerExit(const PointerEventData& data) override;
    /// Clears EventCanceled and runs the PointerDown entries.
    void OnPointerDown(const PointerEventData& data) override;
    /// For a cancelled press, clears EventCanceled and runs the PointerCancel entries; otherwise runs
    /// the PointerUp entries.
    void OnPointerUp(const PointerEventData& data) override;
    /// Runs the PointerClick entries.
    void OnPointerClick(const PointerEventData& data) override;

    /// Appends an entry of that kind and returns its handlers (valid until the list changes again).
    UIEvent& AddEntry(UIEventKind kind);
    /// Runs every entry of that kind, in list order; entries appended meanwhile wait for the next time.
    void Run(UIEventKind kind);
};

} // namespace ostrel

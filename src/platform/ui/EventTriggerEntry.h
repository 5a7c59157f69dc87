#pragma once
#include "platform/core/EnumTable.h"
#include "platform/core/Field.h"
#include "platform/ui/UIEvent.h"

namespace ostrel {

/// The pointer notifications an event trigger can forward. `PointerCancel` runs instead of
/// `PointerUp` for a press that was cancelled (the pointer left the element, or the system
/// cancelled it): such a release is no click.
OSTREL_ENUM(UIEventKind, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, PointerCancel)

/// One entry of an event trigger: which notification, and the handlers it runs.
struct EventTriggerEntry {
    UIEventKind eventID = UIEventKind::PointerClick;
    UIEvent callback;

    void Fields(FieldVisitor& v) {
        v("eventID", eventID);
        v("callback", callback);
    }
};

} // namespace ostrel

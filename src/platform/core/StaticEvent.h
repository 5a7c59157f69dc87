#pragma once
#include "platform/core/Event.h"
#include "platform/core/StaticState.h"

namespace ostrel {

/// An Event held in a static member: it registers itself with StaticState, so every subscription is
/// dropped when an engine is destroyed and the next engine's objects start with none.
template <class... Args> class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        StaticState::Register(this, [this] { this->Clear(); });
    }
    ~StaticEvent() { StaticState::Unregister(this); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
};

} // namespace ostrel

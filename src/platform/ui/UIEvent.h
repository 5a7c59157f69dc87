#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/UIEventBinding.h"

namespace ostrel {

/// A list of handlers raised by a UI element: the bindings set in content (copied with their
/// element), then the listeners added in code (which belong to this one event: a copy starts without
/// them). Raising is safe against handlers that change the list or the element.
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent& other) : calls(other.calls) {}
    UIEvent& operator=(const UIEvent& other) {
        calls = other.calls;
        return *this;
    }
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    void Fields(FieldVisitor& v) { v("calls", calls); }

    /// The handlers from content, called in order.
    std::vector<UIEventBinding> calls;

    /// Adds a listener; with `owner` it ends with that object's lifetime.
    SubscriptionId AddListener(std::function<void()> listener, const Object* owner = nullptr);
    /// Adds `object->method` as a listener, tied to the object's lifetime.
    template <class C, class M> void AddListener(C* object, M method) { Listeners().Add(object, method); }
    void RemoveListener(SubscriptionId id);
    template <class C, class M> void RemoveListener(C* object, M method) {
        Listeners().Remove(object, method);
    }
    void RemoveAllListeners() { _listeners.reset(); }
    /// Number of handlers: bindings plus live listeners.
    size_t Count() const { return calls.size() + (_listeners ? _listeners->Count() : 0); }

    /// Calls every binding, then every listener.
    void Invoke() const;

private:
    Event<>& Listeners();

    std::shared_ptr<Event<>> _listeners; // shared only with a raise in progress
};

} // namespace ostrel

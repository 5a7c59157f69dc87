#include "platform/ui/UIEvent.h"

#include <utility>

namespace ostrel {

Event<>& UIEvent::Listeners() {
    if (!_listeners) _listeners = std::make_shared<Event<>>();
    return *_listeners;
}

SubscriptionId UIEvent::AddListener(std::function<void()> listener, const Object* owner) {
    return Listeners().Add(std::move(listener), owner);
}

void UIEvent::RemoveListener(SubscriptionId id) {
    if (_listeners) _listeners->Remove(id);
}

void UIEvent::Invoke() const {
    // Work on locals only: a handler may append entries to the list holding this event and move it.
    std::vector<UIEventBinding> bindings = calls;
    std::shared_ptr<Event<>> listeners = _listeners;
    for (const UIEventBinding& binding : bindings)
        binding.Invoke();
    if (listeners) listeners->Invoke();
}

} // namespace ostrel

#include "platform/ui/UIEventBinding.h"

#include "platform/core/Log.h"
#include "platform/ui/UIMethods.h"

namespace ostrel {

bool UIEventBinding::MethodFound() const {
    const Component* component = target.Get();
    if (!component || method.empty()) return true;
    if (UIMethods::Has(*component, method)) return true;
    for (const auto& other : component->gameObject()->Components())
        if (UIMethods::Has(*other, method)) return true;
    return false;
}

void UIEventBinding::Invoke() const {
    Component* component = target.Get();
    if (!component) {
        Log::Error("UI binding \"" + method + "\" has no target (missing or destroyed)");
        return;
    }
    // Content often names the object rather than the component: then its first component that has
    // the method takes the call.
    if (!UIMethods::Has(*component, method)) {
        for (const auto& other : component->gameObject()->Components()) {
            if (UIMethods::Has(*other, method)) {
                component = other.get();
                break;
            }
        }
    }
    UIMethods::Invoke(*component, method, argument);
}

} // namespace ostrel

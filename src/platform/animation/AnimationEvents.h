#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class GameObject;

/// Animation event handlers by name, per component class. When an animator's state crosses an event,
/// every component on the animated object whose class (or a base class of it) registered a handler
/// of that name gets one call. A component whose classes registered the same name more than once is
/// still called once: through the registration for its own class if there is one, otherwise through
/// the one registered last. The receiving component's enabled flag is not consulted (a disabled
/// behaviour still hears its animation), but an inactive object or one marked for destruction hears
/// nothing more.
class AnimationEvents {
public:
    /// Registers `handler` (a member function `void (T::*)()`, or anything callable with a T&) under
    /// `name` for components that are a T; registering the same class and name again replaces it.
    template <class T, class F> static void Register(const std::string& name, F handler);

    /// Calls the handlers named `name` on `target`'s components, in component order; returns how many
    /// ran. Stops as soon as `target` no longer receives (a handler deactivated or destroyed it).
    static int Dispatch(GameObject& target, std::string_view name);

    /// True while `target` is active and neither it nor an ancestor is marked for destruction.
    static bool Receiving(const GameObject& target);

    /// True if some class registered a handler under `name`.
    static bool Has(std::string_view name);

private:
    struct Entry {
        std::type_index type;
        void* (*cast)(Component*); // the component as a T, or null
        std::function<void(void*)> call;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>>;

    static Table& Handlers();
    static void Add(const std::string& name, Entry entry);
};

template <class T, class F> void AnimationEvents::Register(const std::string& name, F handler) {
    static_assert(std::is_base_of_v<Component, T>, "animation event handlers belong to component classes");
    static_assert(std::is_invocable_v<F&, T&>, "a handler takes no arguments besides its component");
    Entry entry{std::type_index(typeid(T)), [](Component* c) -> void* { return dynamic_cast<T*>(c); },
                [handler](void* target) mutable { std::invoke(handler, *static_cast<T*>(target)); }};
    Add(name, std::move(entry));
}

} // namespace ostrel

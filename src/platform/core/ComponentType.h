#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace ostrel {

class Component;
class Object;

/// Which per-frame hooks a component class overrides; only those classes are put on the frame's lists.
enum HookFlags : uint8_t {
    HookStart = 1 << 0,
    HookUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
    HookFixedUpdate = 1 << 3,
};

/// Run-time description of a component class: its name, how to make an empty one, which hooks it has.
struct ComponentType {
    std::string name;
    const std::type_info* info = nullptr;
    Component* (*create)() = nullptr;
    uint8_t hooks = 0;
    /// A Transform or a class derived from it: it takes the place of the object's one transform.
    bool transform = false;
    /// The class declares `static constexpr bool ONE_PER_OBJECT = true`: content may give an object at
    /// most one of it (a manager or a battle cycle found by GetComponent would ignore a second).
    bool onePerObject = false;
};

std::string ReadableTypeName(const std::type_info& type);

/// The one description of component class T, made on first use.
template <class T> const ComponentType& ComponentTypeOf();

} // namespace ostrel

#pragma once
#include <cstddef>
#include <functional>

namespace ostrel {

/// Process-wide state that belongs to one run of an engine: static events, registries of live objects,
/// a remembered camera. Each piece registers, once, how it is cleared (StaticEvent does so by itself);
/// the engine clears everything registered when it is destroyed, after its scenes and services, so the
/// next engine starts as the first one did.
class StaticState {
public:
    using Reset = std::function<void()>;

    /// Registers `reset` under `key` (the address of the state it clears), replacing an earlier one of
    /// the same key. Returns true, so that a source can register while it is initialised:
    /// `const bool registered = StaticState::Register(&state, [] { ... });`.
    static bool Register(const void* key, Reset reset);
    /// Forgets the reset of `key` (a piece that goes before the process ends).
    static void Unregister(const void* key);
    /// Runs every registered reset, in the order registered.
    static void ResetAll();
    /// How many pieces are registered.
    static size_t Count();
};

} // namespace ostrel

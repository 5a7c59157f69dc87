#pragma once
#include <functional>

namespace ostrel {

/// What the buttons read of the player's pointer: the global input lock and "a touch ended in this
/// frame". The touch controls install both when they are created; until then input is never locked
/// and a touch ends when the left mouse button or the first finger goes up.
struct ButtonInput {
    /// Set by the touch controls; empty means "never locked".
    static inline std::function<bool()> InputLockedSource;
    /// Set by the touch controls; empty means the engine's own mouse and first finger.
    static inline std::function<bool()> TouchUpSource;

    /// Presses and releases are ignored while this is true.
    static bool InputLocked();
    /// A touch ended in this frame.
    static bool TouchUp();
};

} // namespace ostrel

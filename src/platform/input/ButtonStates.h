#pragma once
#include <bitset>

#include "platform/input/KeyCode.h"

namespace ostrel {

/// Held states of a set of buttons (mouse buttons or keys) and their edges in the current frame. A
/// press and a release in one frame leave both edges set; the held state is the last one reported.
class ButtonStates {
public:
    /// Clears the edges of the previous frame; held buttons stay held.
    void BeginFrame();
    /// A button went down: held, with a down edge (a repeat while held changes nothing).
    void Press(int index);
    /// A button went up: no longer held, with an up edge (nothing when it was not held).
    void Release(int index);

    /// Went down during this frame.
    bool Down(int index) const { return Valid(index) && _down[index]; }
    /// Went up during this frame.
    bool Up(int index) const { return Valid(index) && _up[index]; }
    /// Held at the end of this frame's input.
    bool Held(int index) const { return Valid(index) && _held[index]; }
    /// Whether `index` names a button this set can hold.
    static bool Valid(int index) { return index >= 0 && index < KEY_CODE_LIMIT; }

private:
    std::bitset<KEY_CODE_LIMIT> _held, _down, _up;
};

} // namespace ostrel

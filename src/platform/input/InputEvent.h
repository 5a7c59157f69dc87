#pragma once
#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace ostrel {

/// One raw event from a device (or a test, or the play-through), queued between frames and applied
/// at the next input phase in arrival order.
struct InputEvent {
    /// Which device spoke, and so which members below matter.
    enum class Kind { MouseButton, MouseMove, Key, Touch };

    Kind kind = Kind::MouseMove;
    int button = 0;                       ///< MouseButton: 0 left, 1 right, 2 middle
    KeyCode key = KeyCode::None;          ///< Key
    bool down = false;                    ///< MouseButton, Key: pressed (true) or released
    int fingerId = 0;                     ///< Touch
    TouchPhase phase = TouchPhase::Began; ///< Touch: Began, Moved, Ended or Canceled
    glm::vec2 position{0, 0};             ///< MouseMove, Touch: pixels, origin bottom-left

    /// A mouse button pressed (`down`) or released.
    static InputEvent MouseButton(int button, bool down) {
        InputEvent e;
        e.kind = Kind::MouseButton;
        e.button = button;
        e.down = down;
        return e;
    }
    /// The pointer moved to `position`.
    static InputEvent MouseMove(glm::vec2 position) {
        InputEvent e;
        e.kind = Kind::MouseMove;
        e.position = position;
        return e;
    }
    /// A key pressed (`down`) or released.
    static InputEvent KeyChange(KeyCode key, bool down) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = key;
        e.down = down;
        return e;
    }
    /// A finger landed, moved, lifted or was canceled at `position`.
    static InputEvent TouchChange(int fingerId, TouchPhase phase, glm::vec2 position) {
        InputEvent e;
        e.kind = Kind::Touch;
        e.fingerId = fingerId;
        e.phase = phase;
        e.position = position;
        return e;
    }
};

} // namespace ostrel

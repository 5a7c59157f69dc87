#pragma once
#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ostrel {

/// What a pointer notification knows about its pointer (a finger, or the mouse's left button).
struct PointerEventData {
    /// The mouse's pointer id; a finger's is its touch id (0 and up).
    static constexpr int MOUSE_POINTER = -1;

    /// Which pointer: the input layer's touch id, or MOUSE_POINTER.
    int pointerId = MOUSE_POINTER;
    /// Where the pointer is now, in screen pixels with the origin at the lower-left corner.
    glm::vec2 position{0, 0};
    /// Where it went down.
    glm::vec2 pressPosition{0, 0};
    /// The element under the pointer (the object that receives enter and exit).
    Ref<GameObject> pointerEnter;
    /// The element that took the pointer-down; it gets the pointer-up wherever the release happens.
    Ref<GameObject> pointerPress;
    /// Still a click if released now: the pointer has not left the pressed element since going down.
    bool eligibleForClick = false;
    /// The press ends because the system cancelled the pointer, never as a click.
    bool canceled = false;
};

} // namespace ostrel

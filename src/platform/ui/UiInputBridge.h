#pragma once
#include <glm/vec2.hpp>

#include "platform/ui/PointerEventData.h"

namespace ostrel {

class UIEventSystem;

/// Feeds the UI from the engine's input, ahead of the world: at the end of every input phase the
/// frame's raw mouse and touch events become pointer down, move, up and cancel calls (the mouse is
/// pointer -1, a finger its finger id), and world-space canvases get their screen rays from the main
/// camera.
class UiInputBridge {
public:
    /// Connects `ui` to the current engine's input and main camera (done once, when the UI starts).
    static void Attach(UIEventSystem& ui);
    static constexpr int MOUSE_POINTER = PointerEventData::MOUSE_POINTER;
};

} // namespace ostrel

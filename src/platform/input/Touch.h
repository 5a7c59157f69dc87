#pragma once
#include <glm/vec2.hpp>

#include "platform/core/EnumTable.h"

namespace ostrel {

/// Where a finger is in its life during one frame. A finger shows exactly one phase per frame:
/// Began in the frame it lands, Ended or Canceled in the frame it leaves (it is gone the frame
/// after), Moved or Stationary in between.
OSTREL_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

/// One finger on the screen, as seen in this frame.
struct Touch {
    int fingerId = 0;              ///< the finger's id, stable from Began to Ended or Canceled
    glm::vec2 position{0, 0};      ///< in pixels, origin at the bottom-left corner
    glm::vec2 deltaPosition{0, 0}; ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace ostrel

#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace ostrel {

class Canvas;
class Graphic;

/// Turns a screen point into a world ray (origin and direction) for world-space canvases; false when
/// there is no camera to ask. The camera layer installs one with UIEventSystem::SetScreenRay.
using UIScreenRay =
    std::function<bool(const glm::vec2& screenPoint, glm::vec3& origin, glm::vec3& direction)>;

/// The topmost UI element under a screen point.
struct UIRaycastResult {
    /// The hit graphic; empty when the point hits no UI.
    Ref<Graphic> graphic;
    /// The root canvas it belongs to.
    Ref<Canvas> canvas;
    /// Distance along the world ray (world-space canvases; 0 on screen-space ones).
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(graphic); }
};

} // namespace ostrel

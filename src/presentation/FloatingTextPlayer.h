#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "platform/tween/SequenceHandle.h"

namespace ostrel {

class GameObject;
class Text;

/// The floating message shared by FloatingTextAnimation and ScreenTextAnimation: the object pops up
/// at a screen position, rises 100 pixels and fades, then deactivates itself. A new message kills
/// the running one and starts again.
class FloatingTextPlayer {
public:
    /// Shows `message` on `label` with the object at (x, y, 0), replacing what `sequence` plays.
    static void Play(GameObject* object, Text* label, SequenceHandle& sequence, const std::string& message,
                     glm::vec2 position);
    /// Kills the animation without completing it and hides the object.
    static void Stop(GameObject* object, SequenceHandle& sequence);
};

} // namespace ostrel

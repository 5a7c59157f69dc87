#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "presentation/FloatingTextMessage.h"

namespace ostrel {

/// The floating message that tells the player why an action was refused: it pops up at a screen
/// position (0.2 s), rises 100 pixels (1.5 s), fades from 2.4 s (0.5 s) and then hides, drawn above
/// the rest of its canvas. The first one created is the Instance; a later one destroys its own
/// object. Either way the object hides itself when created, until a message comes.
/// Game code shows refusals through GMgr::AnimateTxt (the main canvas's "FloatingText" object);
/// its canvas must map one unit to one pixel.
class FloatingTextAnimation : public FloatingTextMessage<FloatingTextAnimation> {
public:
    /// Initialize on the Instance, if there is one.
    static void Animate(const std::string& message, glm::vec2 position);
};

} // namespace ostrel

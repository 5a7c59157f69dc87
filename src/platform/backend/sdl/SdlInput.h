#pragma once
#include <cstdint>
#include <map>

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace ostrel {

/// Turns SDL's mouse, touch and keyboard events into the engine's raw input events (Input::Queue...),
/// in pixels of the drawn picture with the origin at its lower-left corner. Fingers get small ids from
/// 0 up, the lowest free one at each landing, so they read like a phone's. Key repeats are dropped.
class SdlInput {
public:
    /// Feeds one event to the current engine's input; true if it was an input event.
    /// `window` is the window size in points (mouse units), `drawable` the picture's size in pixels.
    bool Handle(const SDL_Event& event, glm::vec2 window, glm::vec2 drawable);
    /// The engine's key for an SDL key, or KeyCode::None.
    static KeyCode MapKey(SDL_Keycode key);
    /// A mouse position in window points as engine pixels.
    static glm::vec2 MousePixels(int x, int y, glm::vec2 window, glm::vec2 drawable);
    /// A finger's normalised window position as engine pixels.
    static glm::vec2 TouchPixels(float x, float y, glm::vec2 drawable);

private:
    int FingerFor(SDL_FingerID finger, bool landing);
    std::map<SDL_FingerID, int> _fingers;
};

} // namespace ostrel

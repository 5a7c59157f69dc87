#pragma once
#include <list>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/InputReplay.h"
#include "support/TestWorld.h"

namespace ostrel {

class GameObject;

namespace test {

/// A UI element's rectangle on the screen, in engine pixels (origin at the lower-left corner).
struct ScreenBox {
    glm::vec2 min{0}, max{0};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

/// Presses the game's UI through the input queue, as a player's finger does: every gesture becomes an
/// input script replayed from the next frame, and the world is stepped until it has been played.
class ScreenTaps {
public:
    explicit ScreenTaps(TestWorld& world) : _world(world) {}

    /// Where a UI element is on the screen now.
    static ScreenBox BoxOf(const GameObject* element);
    /// Taps the centre of `element` (down, up one frame later) and runs two more frames.
    void Tap(const GameObject* element);
    /// Taps at engine pixels.
    void TapAt(glm::vec2 pixels);
    /// Holds the pointer on `element` for `seconds` of game time, then lifts it.
    void Hold(const GameObject* element, double seconds);

private:
    void Play(const std::string& script);

    TestWorld& _world;
    std::list<InputReplay> _replays;
};

} // namespace test
} // namespace ostrel

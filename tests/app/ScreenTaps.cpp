/*
 * Turns taps and holds into short input scripts, parses them and keeps the replays while the world
 * steps. The target point comes from an element's world corners and is flipped in y for the
 * script. It is taken before Play runs, and Play may step frames first.
 */
#include "ScreenTaps.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

namespace ostrel::test {

namespace {

// A script line's pixels count from the top-left corner, as a screenshot shows them.
std::string At(const char* type, glm::vec2 pixels, int frame) {
    return "{\"frame\": " + std::to_string(frame) + ", \"type\": \"" + type +
           "\", \"x\": " + std::to_string(pixels.x) +
           ", \"y\": " + std::to_string(Screen::height() - pixels.y) + "}\n";
}

} // namespace

ScreenBox ScreenTaps::BoxOf(const GameObject* element) {
    auto* rect = element ? dynamic_cast<const RectTransform*>(element->transform()) : nullptr;
    if (!rect) {
        ADD_FAILURE() << "not a UI element";
        return {};
    }
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so they serve as min and max.
    return ScreenBox{glm::vec2(corners[0]), glm::vec2(corners[2])};
}

void ScreenTaps::Tap(const GameObject* element) {
    TapAt(BoxOf(element).centre());
}

void ScreenTaps::TapAt(glm::vec2 pixels) {
    Play(At("tap", pixels, 0));
    _world.StepFrames(3);
}

void ScreenTaps::Hold(const GameObject* element, double seconds) {
    const glm::vec2 centre = BoxOf(element).centre();
    // Rounds to whole frames at 60 a second: 2.2 s gives 132, and the world then steps 134.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    Play(At("down", centre, 0) + At("up", centre, frames));
    _world.StepFrames(frames + 2);
}

void ScreenTaps::Play(const std::string& script) {
    // A button drops the clicks of the game's first 0.2 s.
    while (Time::timeAsDouble() < 0.25)
        _world.StepFrames(1);
    std::vector<std::string> errors;
    auto parsed = InputScript::Parse(script, "taps", errors);
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors[0]);
    // A list never moves its elements, so earlier replays keep their addresses.
    _replays.emplace_back(std::move(*parsed));
}

} // namespace ostrel::test

/*
 * Queues mouse and touch input, steps frames and checks that a handler on a UI image gets the
 * matching events before components run Update in that frame. The handler and the probe meet in
 * the global `g_seen`, which the test clears at its start and again before the touch part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEventSystem.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::vector<std::string> g_seen;

class Seen : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEventData&) override { g_seen.push_back("down"); }
    void OnPointerUp(const PointerEventData& d) override {
        g_seen.push_back(d.canceled ? "up(canceled)" : "up");
    }
    void OnPointerClick(const PointerEventData&) override { g_seen.push_back("click"); }
};

// A button only answers when its state is read in Update: the touch must have reached the UI in the
// input phase of the same frame.
class UpdateProbe : public Component {
public:
    // Log length at the latest Update. It is overwritten on every Update, so read it right after
    // the frame in question.
    size_t seenAtUpdate = 0;
    void Update() override { seenAtUpdate = g_seen.size(); }
};

TEST(UiInputBridge, MouseAndTouchReachTheUiBeforeAnyComponentUpdates) {
    test::TestWorld world;
    g_seen.clear();
    Canvas* canvas = test::MakeCanvas();
    test::MakeImage(canvas, "Button", {0, 0}, {100, 100})->gameObject()->AddComponent<Seen>();
    auto* probe = GameObject::Create("probe")->AddComponent<UpdateProbe>();
    world.StepFrames(1);

    // The move comes first so that the press lands on the button. Press and release queued for one
    // frame still arrive as separate events, in order, and make a click.
    Input::QueueMouseMove({270, 480});
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"down", "up", "click"}));
    // Three means that down, up and click were all logged before the probe's Update in this frame.
    EXPECT_EQ(probe->seenAtUpdate, 3u);
    EXPECT_TRUE(UIEventSystem::Current().PressTakenByUI()) << "the mouse press, asked about by default";

    Input::QueueMouseMove({20, 20});
    Input::QueueMouseButton(0, true);
    world.StepFrames(1);
    EXPECT_TRUE(UIEventSystem::Current().IsPointerDown());
    EXPECT_FALSE(UIEventSystem::Current().PressTakenByUI()) << "a press beside the button";
    Input::QueueMouseButton(0, false);
    world.StepFrames(1);

    g_seen.clear();
    Input::QueueTouch(0, TouchPhase::Began, {270, 480});
    world.StepFrames(1);
    // A cancelled touch ends in an up marked as canceled and gives no click, though it is still
    // over the button.
    Input::QueueTouch(0, TouchPhase::Canceled, {270, 480});
    world.StepFrames(1);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"down", "up(canceled)"}));
}

} // namespace
} // namespace ostrel

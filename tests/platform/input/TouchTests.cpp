/*
 * Follows touches from queued events to what a frame reports. A finger shows one phase per frame,
 * so when several events arrive together some are merged and others are held over to the next
 * frame. The first test runs a table of such stories, and the fixture tests cover movement, the
 * first finger acting as the mouse, the multi-touch switch and events that do not fit a finger's
 * state. Tests queue events, step a frame and then read, and they use the world's log to tell an
 * ignored event from a rejected one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// One finger's story as frames of events: 'B' began, 'M' moved, 'E' ended, 'C' canceled. After each
// frame the finger shows one phase, or is gone.
struct StoryCase {
    const char* name;
    std::vector<std::string> frames;
    // One entry per frame, at the same index as frames; an empty optional means that no touch is
    // reported.
    std::vector<std::optional<TouchPhase>> phases;
};

using P = TouchPhase;
// Began is not hidden by what follows in the same frame: "BE" shows Began and keeps Ended for the
// next frame. A move in the landing frame is absorbed, so "BM" goes on to Stationary. A move
// followed by a lift shows just Ended. With "EB" on a finger already down, the lift is shown first
// and the new landing one frame later.
const StoryCase kStories[] = {
    {"Drag", {"B", "", "M", "E", ""}, {P::Began, P::Stationary, P::Moved, P::Ended, std::nullopt}},
    {"TapInsideOneFrame", {"BE", "", ""}, {P::Began, P::Ended, std::nullopt}},
    {"Canceled", {"B", "C", ""}, {P::Began, P::Canceled, std::nullopt}},
    {"CanceledInsideItsLandingFrame", {"BC", ""}, {P::Began, P::Canceled}},
    {"MovedInItsLandingFrame", {"BM", ""}, {P::Began, P::Stationary}},
    {"MovedThenLiftedInOneFrame", {"B", "ME", ""}, {P::Began, P::Ended, std::nullopt}},
    {"LiftedAndLandedAgainInOneFrame", {"B", "EB", "", ""}, {P::Began, P::Ended, P::Began, P::Stationary}},
};

TEST(TouchTest, OneFingerShowsOnePhasePerFrame) {
    for (const StoryCase& c : kStories) {
        test::TestWorld world;
        // Grows by 10 with each event, so the first lands at 110 and each move really changes the
        // place.
        float x = 100;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            for (char e : c.frames[f]) {
                TouchPhase phase = e == 'B'   ? P::Began
                                   : e == 'M' ? P::Moved
                                   : e == 'E' ? P::Ended
                                              : P::Canceled;
                Input::QueueTouch(7, phase, {x += 10, 50});
            }
            world.StepFrames(1);
            // Must come before the phase check, which dereferences the optional.
            if (!c.phases[f]) {
                EXPECT_EQ(Input::touchCount(), 0) << c.name << " frame " << f;
                continue;
            }
            ASSERT_EQ(Input::touchCount(), 1) << c.name << " frame " << f;
            EXPECT_EQ(Input::GetTouch(0).phase, *c.phases[f]) << c.name << " frame " << f;
            EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
        }
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(world.logLines().empty()) << c.name << ": " << world.logLines().front();
    }
}

class TouchFixture : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(TouchFixture, PositionsAndMovementSinceTheLastFrame) {
    Input::QueueTouch(0, P::Began, {10, 10});
    world.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    Input::QueueTouch(0, P::Moved, {15, 12});
    Input::QueueTouch(0, P::Moved, {20, 15});
    world.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 15));
    // Measured from the last frame's position, not from the previous event: (20, 15) - (10, 10) =
    // (10, 5), with both moves in one frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 5));
    world.StepFrames(1);
    // A frame without events resets the movement, though the finger is still down.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST_F(TouchFixture, TheFirstFingerStandsForTheMouse) {
    Input::QueueTouch(0, P::Began, {10, 10});
    Input::QueueTouch(1, P::Began, {90, 90});
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10)) << "the second finger does not move the pointer";

    Input::QueueTouch(0, P::Moved, {30, 40});
    world.StepFrames(1);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButton(0));

    // A canceled touch releases the simulated button just as a lifted one would.
    Input::QueueTouch(0, P::Canceled, {30, 40});
    world.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 1 stayed down after finger 0 left, but it does not take over the mouse, so lifting it
    // gives no edge.
    Input::QueueTouch(1, P::Ended, {90, 90});
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0) || Input::GetMouseButtonDown(0));

    // No finger is down at this point, so finger 2 would act as the mouse if the simulation were
    // still on.
    Input::SetSimulateMouseWithTouches(false);
    Input::QueueTouch(2, P::Began, {5, 5});
    world.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(TouchFixture, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Application::SetMultiTouchEnabled(false);
    Input::QueueTouch(0, P::Began, {10, 10});
    Input::QueueTouch(1, P::Began, {50, 50});
    world.StepFrames(1);
    Input::QueueTouch(1, P::Moved, {60, 60});
    Input::QueueTouch(0, P::Ended, {10, 10});
    world.StepFrames(1);
    // The move of finger 1 is swallowed without taking a slot, which leaves finger 0 as the one
    // touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    // Finger 0 is already gone here, yet the late lift is neither shown nor logged as an error,
    // unlike an event of a finger that never landed.
    Input::QueueTouch(1, P::Ended, {60, 60});
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "the ignored finger stays ignored until it lifts";
    EXPECT_TRUE(world.logLines().empty());
}

TEST_F(TouchFixture, EventsOutsideAFingersStoryAreDroppedWithAnError) {
    Input::QueueTouch(4, P::Moved, {1, 1});
    world.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(world.Logged("touch Moved of finger 4"));

    Input::QueueTouch(5, P::Began, {1, 1});
    world.StepFrames(1);
    Input::QueueTouch(5, P::Began, {2, 2});
    world.StepFrames(1);
    EXPECT_TRUE(world.Logged("touch Began of finger 5"));
    // The second Began is dropped whole: the finger keeps its old position (1, 1) and counts as
    // not having moved.
    EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(1, 1));

    // Called for its log entry alone. One finger is down, so index 3 is past the end.
    Input::GetTouch(3);
    EXPECT_TRUE(world.Logged("no touch 3 of 1"));
}

} // namespace
} // namespace ostrel

// The touch flags as a phone and a desktop give them, the swipe detector and the input lock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/ArmyTypes.h"
#include "army/Controls.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Keeps a copy of each swipe it is handed. The listener is registered with the log's address, so a
// log that lives on the stack has to be unregistered before it goes out of scope.
struct SwipeLog {
    std::vector<Swipe> seen;
    void On(Swipe& swipe) { seen.push_back(swipe); }
};

// The scene holds one object with one Controls component. The types are registered before the
// content that names "Controls" is loaded, and the instance is fetched after a first frame has
// run.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterArmyTypes();
        ASSERT_EQ(world.LoadContent({{"scenes/Input", R"({"objects": [{"name": "Controls",
                                          "components": [{"type": "Controls"}]}]})"}}),
                  "");
        ASSERT_TRUE(world.LoadScene("Input"));
        world.StepFrames(1);
        controls = Controls::Instance();
        ASSERT_NE(controls, nullptr);
    }
    /// "down up dragging" as the flags stand after one more frame.
    std::string Flags() {
        // Input is only queued by the helpers below; the frame stepped here is what consumes it.
        // Two calls in a row therefore describe two consecutive frames, and a call cannot be
        // repeated just to look again.
        world.StepFrames(1);
        return std::string(controls->TouchDown ? "D" : "-") + (controls->TouchUp ? "U" : "-") +
               (controls->IsDragging ? "H" : "-");
    }
    void Finger(TouchPhase phase, glm::vec2 at = {100, 100}) { Input::QueueTouch(0, phase, at); }
    void Press(glm::vec2 at) {
        // The move is queued ahead of the button, so the press already happens at the given point.
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, true);
    }
    void Release(glm::vec2 at) {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(0, false);
    }

    test::TestWorld world;
    Controls* controls = nullptr;
};

TEST_F(ControlsTest, APhoneTapIsOneDownFramesOfHoldingOneUpThenNothing) {
    Application::SetPlatform(RuntimePlatform::Android);
    Finger(TouchPhase::Began);
    EXPECT_EQ(Flags(), "D-H");
    EXPECT_EQ(Flags(), "--H") << "the finger rests";
    EXPECT_EQ(Flags(), "--H");
    Finger(TouchPhase::Ended);
    EXPECT_EQ(Flags(), "-U-");
    EXPECT_EQ(Flags(), "---") << "no finger left";
}

TEST_F(ControlsTest, ACancelledFingerNeverReleasesButIsToldAsCancelled) {
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Finger(TouchPhase::Began);
    EXPECT_EQ(Flags(), "D-H");
    Finger(TouchPhase::Canceled);
    // In the frame of the cancel the drag flag still stands and no release is told; TouchCanceled
    // is the only sign. A frame later both are gone.
    EXPECT_EQ(Flags(), "--H");
    EXPECT_TRUE(controls->TouchCanceled);
    EXPECT_EQ(Flags(), "---");
    EXPECT_FALSE(controls->TouchCanceled);
}

TEST_F(ControlsTest, TheMouseOnADesktopAndAPressAndReleaseInOneFrame) {
    ASSERT_TRUE(Application::isDesktopPlatform()) << "Linux counts as a desktop";
    Press({10, 20});
    EXPECT_EQ(Flags(), "D-H");
    EXPECT_EQ(controls->TouchPosition(), glm::vec2(10, 20));
    EXPECT_EQ(Flags(), "--H");
    Release({30, 40});
    EXPECT_EQ(Flags(), "-U-");
    EXPECT_EQ(Flags(), "---");
    // With no frame between them, press and release arrive together: down and up are both set, and
    // the drag flag is not.
    Press({10, 20});
    Release({10, 20});
    EXPECT_EQ(Flags(), "DU-");
}

TEST_F(ControlsTest, WhileLockedTheFlagsKeepTheirValues) {
    Press({10, 20});
    EXPECT_EQ(Flags(), "D-H");
    controls->InputLocked = true;
    Release({10, 20});
    // The down flag normally lasts one frame. Under the lock it stays for two more, because the
    // flags are not updated at all.
    EXPECT_EQ(Flags(), "D-H");
    EXPECT_EQ(Flags(), "D-H");
    controls->InputLocked = false;
    EXPECT_EQ(Flags(), "--H") << "the release went by unseen while locked";
}

TEST_F(ControlsTest, SwipesAreSortedIntoFourDirectionsAndTapsAreNoSwipes) {
    SwipeLog log;
    controls->AddSwipeListener(&log, &SwipeLog::On);
    struct Case {
        glm::vec2 from, to;
        SwipeDirection expected;
        const char* what;
    };
    // The cases share one detector and their order matters, since a diagonal takes the direction
    // left by the case before it. The fourth moves by (200, -200), which lies in no sector, and so
    // repeats the UP of the third. Y grows towards the top: going from y 100 to y 300 is UP.
    const Case cases[] = {
        {{100, 100}, {300, 300}, SwipeDirection::LEFT, "diagonal first: no sector, the initial LEFT"},
        {{100, 100}, {100, 300}, SwipeDirection::UP, "towards the top"},
        {{300, 100}, {300, 300}, SwipeDirection::UP, "again up"},
        {{100, 300}, {300, 100}, SwipeDirection::UP, "diagonal: keeps the last direction"},
        {{300, 100}, {100, 100}, SwipeDirection::LEFT, "to the left"},
        {{100, 300}, {100, 100}, SwipeDirection::DOWN, "towards the bottom"},
        {{100, 100}, {300, 110}, SwipeDirection::RIGHT, "to the right, a little up"},
    };
    for (const Case& c : cases) {
        Press(c.from);
        // A frame between press and release makes them two separate events for the detector.
        world.StepFrames(1);
        Release(c.to);
        world.StepFrames(1);
        ASSERT_FALSE(log.seen.empty()) << c.what;
        EXPECT_EQ(log.seen.back().Direction, c.expected) << c.what;
        EXPECT_EQ(log.seen.back().start, c.from) << c.what;
        EXPECT_EQ(log.seen.back().end, c.to) << c.what;
    }
    size_t swipes = log.seen.size();
    // Start and end are the same point, so the swipe has no length and the count must not grow.
    Press({50, 50});
    world.StepFrames(1);
    Release({50, 50});
    world.StepFrames(1);
    EXPECT_EQ(log.seen.size(), swipes) << "a tap";
    // The log is a local and the controls belong to the fixture, which outlives it.
    controls->RemoveSwipeListener(&log, &SwipeLog::On);
}

TEST_F(ControlsTest, WithoutAListenerNoPressIsRecorded) {
    Press({200, 200});
    world.StepFrames(1);
    SwipeLog log;
    controls->AddSwipeListener(&log, &SwipeLog::On);
    // The release is reported even though its press at (200, 200) was missed: the swipe runs from
    // the zero start point to (200, 500).
    Release({200, 500});
    world.StepFrames(1);
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].start, glm::vec2(0, 0)) << "the press before the listener came was not kept";
    controls->ClearOnSwipeListeners();
}

} // namespace
} // namespace ostrel

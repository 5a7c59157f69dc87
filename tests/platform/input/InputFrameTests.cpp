/*
 * Pins down when queued input becomes visible inside a frame. Queued events wait for the next
 * input phase, which updates the button state and the event list, then frameSampled listeners run,
 * then the components' Update. The Reader component and the listener both append to g_seen, so the
 * order of its entries is the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// At namespace scope so that the captureless listener and Reader can both reach it.
std::vector<std::string> g_seen;

// Reads the left button every Update, and feeds the device in the middle of the frame.
class Reader : public Component {
public:
    // Works once: Update clears it before queueing, so the second frame only reads.
    bool pressInUpdate = false;
    void Update() override {
        g_seen.push_back(std::string("update down=") + (Input::GetMouseButtonDown(0) ? "1" : "0"));
        if (pressInUpdate) {
            pressInUpdate = false;
            Input::QueueMouseButton(0, true);
            g_seen.push_back(std::string("after queue down=") + (Input::GetMouseButtonDown(0) ? "1" : "0"));
        }
    }
};

class InputFrameTest : public ::testing::Test {
protected:
    // The list outlives each test, so old entries would otherwise leak into the next comparison.
    void SetUp() override { g_seen.clear(); }
    test::TestWorld world;
};

TEST_F(InputFrameTest, EventsQueuedDuringAFrameApplyAtTheNextInputPhase) {
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    reader->pressInUpdate = true;
    world.StepFrames(2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"update down=0", "after queue down=0", "update down=1"}));
}

TEST_F(InputFrameTest, ListenersSeeTheFrameStateBeforeAnyComponentRuns) {
    GameObject::Create("Reader")->AddComponent<Reader>();
    Input::Get().frameSampled.Add(Event<>::Function([] {
        g_seen.push_back(std::string("sampled down=") + (Input::GetMouseButtonDown(0) ? "1" : "0") +
                         " events=" + std::to_string(Input::eventsThisFrame().size()));
    }));
    Input::QueueMouseMove({5, 5});
    Input::QueueMouseButton(0, true);
    world.StepFrames(2);
    // The move and the press make two events in the first frame. In the second the list is empty
    // and down is back to 0, although the button was not released.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"sampled down=1 events=2", "update down=1",
                                                "sampled down=0 events=0", "update down=0"}));
}

TEST_F(InputFrameTest, FrameEventsKeepArrivalOrderAcrossDevices) {
    Input::QueueKey(KeyCode::T, true);
    Input::QueueTouch(1, TouchPhase::Began, {4, 4});
    Input::QueueMouseButton(1, true);
    Input::QueueKey(KeyCode::T, false);
    world.StepFrames(1);
    const auto& events = Input::eventsThisFrame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Touch);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::MouseButton);
    // The same key was pressed first, so a false down identifies the release at the end.
    EXPECT_FALSE(events[3].down);
}

} // namespace
} // namespace ostrel

/*
 * Checks how Event keeps and calls its subscribers: order, changes made during a raise,
 * duplicates, dead components and removal by id. Listener components record "<object>:<value>" in
 * a global list when the event is raised, and the tests compare that list. The event is global
 * too, so the fixture clears both to keep the tests independent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

Event<int> g_event;
std::vector<std::string> g_calls;

class Listener : public Component {
public:
    bool removeSelf = false;
    Listener* addDuringRaise = nullptr;
    // Records the call first and only then edits the event, so the subscriber list changes while
    // Invoke is still running.
    void OnValue(int v) {
        g_calls.push_back(GetName() + ":" + std::to_string(v));
        if (removeSelf) g_event.Remove(this, &Listener::OnValue);
        if (addDuringRaise) g_event.Add(addDuringRaise, &Listener::OnValue);
    }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_event.Clear();
    }
    // Runs before the world member is destroyed, so the event does not keep subscriptions to
    // listeners of a finished test.
    void TearDown() override { g_event.Clear(); }
    Listener* Make(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
    test::TestWorld world;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderOverASnapshot) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* late = Make("late");
    a->removeSelf = true;     // still runs in this raise
    a->addDuringRaise = late; // does not run in this raise
    g_event.Add(a, &Listener::OnValue);
    g_event.Add(b, &Listener::OnValue);
    g_event.Invoke(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1", "b:1"}));
    g_calls.clear();
    g_event.Invoke(2);
    // The first raise removed a and added late behind b, which leaves b and late for the second.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b:2", "late:2"}));
}

TEST_F(EventTest, DuplicatesAreAllowedAndRemovalTakesTheLastOne) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    g_event.Add(a, &Listener::OnValue);
    g_event.Add(b, &Listener::OnValue);
    g_event.Add(a, &Listener::OnValue);
    g_event.Remove(a, &Listener::OnValue);
    g_event.Invoke(3);
    // The list was a, b, a. Removing the last a leaves a, b; removing the first would have given
    // b:3 before a:3.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:3", "b:3"}));
    g_event.Remove(b, &Listener::OnValue);
    g_event.Remove(b, &Listener::OnValue); // nothing left to remove: harmless
    EXPECT_EQ(g_event.Count(), 1u);
}

TEST_F(EventTest, ADestroyedSubscriberIsNeverCalled) {
    Listener* a = Make("a");
    g_event.Add(a, &Listener::OnValue);
    Destroy(a->gameObject());
    g_event.Invoke(4); // still alive until the end of the frame
    world.StepFrames(1);
    g_event.Invoke(5);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:4"}));
    // Calling the event after the component has died also leaves no subscription to it behind.
    EXPECT_FALSE(g_event.HasSubscribers());
}

TEST_F(EventTest, FunctionSubscriptionsAreRemovedById) {
    int sum = 0;
    SubscriptionId id = g_event.Add([&](int v) { sum += v; });
    g_event.Add([&](int v) { sum += 10 * v; });
    g_event.Invoke(1);
    g_event.Remove(id);
    g_event.Invoke(1);
    // The first raise adds 1 + 10 = 11. With the first function removed, the second raise adds
    // only 10, giving 21.
    EXPECT_EQ(sum, 21);
}

} // namespace
} // namespace ostrel

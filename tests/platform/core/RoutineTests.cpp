/*
 * Runs coroutines on a component in a test world and checks the frame on which each one resumes.
 * Starting a routine runs it up to its first wait inside the call, and later segments run as the
 * world is stepped. The routines log to their Runner's own lists, which the tests read between
 * steps. Stopping a routine, destroying its host or deactivating the host drops the rest of it
 * unrun.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// The routines are member functions and use this after every wait, so the Runner that made one
// must still exist when it resumes, even if another object hosts it.
class Runner : public Component {
public:
    std::vector<long long> resumedAt; // frame numbers
    std::vector<std::string> steps;

    Routine Wait(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        resumedAt.push_back(Time::frameCount());
        steps.push_back("end");
    }
    // Each wait is measured from the resumption before it, so any lateness in one tick would carry
    // into the next.
    Routine Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            co_await WaitForSeconds(1);
            resumedAt.push_back(Time::frameCount());
        }
    }
    Routine Inner() {
        steps.push_back("inner begin");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    Routine Outer() {
        steps.push_back("outer begin");
        // Awaiting a routine starts it within the same call and holds the caller until it has
        // finished.
        co_await Inner();
        steps.push_back("outer end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        steps.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    // Read by the condition in Until, and set by the test between frames.
    bool flag = false;
    Routine Until() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runner* Make() { return GameObject::Create("runner")->AddComponent<Runner>(); }
    test::TestWorld world;
};

// A wait of s seconds resumes on the first frame whose elapsed game time is at least s.
TEST(RoutineTiming, WaitResumesOnTheFirstFrameAtOrPastItsDuration) {
    struct Case {
        float seconds;
        long long frame; // frames are 1/60 s; the routine starts before frame 1
    } cases[] = {{1.0f, 60}, {0.5f, 30}, {0.01f, 1}, {1.0f / 60.0f, 1}, {0.0f, 1}, {2.5f, 150}};
    for (const Case& c : cases) {
        // A new world for each case restarts the frame count, so the expected numbers count from
        // the routine's start.
        test::TestWorld w;
        Runner* r = GameObject::Create("r")->AddComponent<Runner>();
        r->StartCoroutine(r->Wait(c.seconds));
        EXPECT_EQ(r->steps, std::vector<std::string>{"begin"}) << "first segment runs at once";
        // The longest wait, 2.5 s, ends on frame 150, so 200 frames cover every case and would
        // also expose a second resumption.
        w.StepFrames(200);
        ASSERT_EQ(r->resumedAt.size(), 1u) << c.seconds;
        EXPECT_EQ(r->resumedAt[0], c.frame) << c.seconds;
    }
}

TEST_F(RoutineTest, RepeatedOneSecondWaitsTickOncePerSecond) {
    Runner* r = Make();
    r->StartCoroutine(r->Ticks(3));
    world.StepFrames(200);
    EXPECT_EQ(r->resumedAt, (std::vector<long long>{60, 120, 180}));
}

TEST_F(RoutineTest, WaitsFollowTheTimeScale) {
    Runner* r = Make();
    Time::SetTimeScale(2);
    r->StartCoroutine(r->Wait(1));
    // At scale 2 a real frame of 1/60 s is 1/30 s of game time: 29 frames give about 0.97 s and
    // the 30th completes the second.
    world.StepRealtime(1.0 / 60.0, 29);
    EXPECT_TRUE(r->resumedAt.empty());
    world.StepRealtime(1.0 / 60.0, 1);
    EXPECT_EQ(r->resumedAt.size(), 1u);
    Time::SetTimeScale(0);
    // Started while the scale is 0, so game time stands still and even 0.1 s is not reached in 100
    // frames.
    r->StartCoroutine(r->Wait(0.1f));
    world.StepRealtime(1.0 / 60.0, 100);
    EXPECT_EQ(r->resumedAt.size(), 1u) << "a paused game never ends a wait";
}

TEST_F(RoutineTest, StopByHandleIsHarmlessAfterTheRoutineEnded) {
    Runner* r = Make();
    RoutineHandle h = r->StartCoroutine(r->Wait(1));
    world.StepFrames(10);
    r->StopCoroutine(h);
    world.StepFrames(100);
    EXPECT_TRUE(r->resumedAt.empty());
    // A zero wait still suspends until the next frame. Two frames let it finish, which leaves a
    // handle to a routine that has ended.
    RoutineHandle done = r->StartCoroutine(r->Wait(0));
    world.StepFrames(2);
    r->StopCoroutine(done);
    // A default handle refers to no routine, and stopping it must change nothing either.
    r->StopCoroutine(RoutineHandle{});
    EXPECT_EQ(r->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirOwnerAndOnDeactivation) {
    Runner* a = Make();
    Runner* b = Make();
    a->StartCoroutine(a->Ticks(5));
    b->StartCoroutine(b->Ticks(5));
    // Both routines tick once at frame 60, and the next tick would come at 120.
    world.StepFrames(70);
    Destroy(a->gameObject());
    b->gameObject()->SetActive(false);
    world.StepFrames(200);
    // The count covers the whole engine, so zero means that neither the destroyed owner nor the
    // deactivated one left a routine behind.
    EXPECT_EQ(world.engine().routines().Count(), 0u);
    EXPECT_EQ(b->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    Runner* r = Make();
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->steps, (std::vector<std::string>{"outer begin", "inner begin"}));
    // The inner routine's end and the caller's continuation fall in the same frame, so nesting
    // costs no extra frame.
    world.StepFrames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(RoutineTest, EndOfFrameAndConditionWaits) {
    Runner* r = Make();
    // This makes the current frame 1, so a routine started now reaches its first end of frame in
    // frame 2.
    world.StepFrames(1);
    r->StartCoroutine(r->EndOfFrame());
    r->StartCoroutine(r->Until());
    world.StepFrames(3);
    // The flag was false for three frames, so "until" can appear only in the frame stepped next.
    r->flag = true;
    world.StepFrames(1);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"end of frame 2", "until"}));
}

TEST_F(RoutineTest, ARoutineMadeByOneObjectCanRunOnAnother) {
    Runner* maker = Make();
    Runner* host = Make();
    // The host is the object StartCoroutine is called on, although the routine's body writes to
    // the maker's lists.
    host->StartCoroutine(maker->Wait(0.5f));
    Destroy(host->gameObject());
    // The wait would have ended at frame 30, so 60 frames would show a resumption if one happened.
    world.StepFrames(60);
    EXPECT_TRUE(maker->resumedAt.empty()) << "the routine belonged to its host";
}

} // namespace
} // namespace ostrel

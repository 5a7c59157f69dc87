/*
 * Checks that work handed to EngineThread from any thread runs inside the frames of a headless
 * world, on the thread that steps it. The actions append to the fixture's `ran`, and the tests
 * compare that record after each StepFrames call to see in which frame and order they ran. The
 * executer must be created by initEngineThread before a frame can drain what was queued. The last
 * test instead counts routines while the executer is repeatedly made and destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "shell/EngineThread.h"
#include "shell/ShellTypes.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class EngineThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterShellTypes();
        EngineThread::ResetQueues();
        ASSERT_EQ(world.LoadContent({{"scenes/A", R"({"objects": []})"}, {"scenes/B", R"({"objects": []})"}}),
                  "");
        ASSERT_TRUE(world.LoadScene("A"));
    }
    // Queued closures capture the fixture's `this`, so they are dropped before the fixture goes
    // away.
    void TearDown() override { EngineThread::ResetQueues(); }

    test::TestWorld world;
    // Needs no lock: other threads only queue the closures, and the appends happen while the
    // test's own thread steps the world.
    std::vector<std::string> ran;
};

TEST_F(EngineThreadTest, ActionsFromOtherThreadsRunOnTheNextFrameInTheOrderQueued) {
    EngineThread::initEngineThread(false);
    // A repeated call, even with the other flag, must not add a second executer.
    EngineThread::initEngineThread(true);
    EXPECT_EQ(world.engine().FindObjectsOfType<EngineThread>().size(), 1u) << "one executer";
    ASSERT_NE(EngineThread::instance(), nullptr);
    EXPECT_EQ(EngineThread::instance()->gameObject()->GetName(), "MainThreadExecuter");
    world.StepFrames(1);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i)
                EngineThread::executeInUpdate(
                    [this, t, i] { ran.push_back(std::to_string(t) + ":" + std::to_string(i)); });
        });
    // Joining first guarantees that all 4 x 50 = 200 actions are queued before the single frame
    // that must run them.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the engine's thread";
    world.StepFrames(1);
    ASSERT_EQ(ran.size(), 200u);
    // Each thread's actions keep their own order.
    for (int t = 0; t < 4; ++t) {
        // Starting at -1 makes 0 the first number accepted; after "2:16" the next entry of thread
        // 2 must be "2:17". How the threads interleave is left open.
        int last = -1;
        for (const std::string& entry : ran)
            if (entry.rfind(std::to_string(t) + ":", 0) == 0) {
                int i = std::stoi(entry.substr(entry.find(':') + 1));
                EXPECT_EQ(i, last + 1);
                last = i;
            }
    }
}

TEST_F(EngineThreadTest, EachMomentHasItsQueueAndActionsQueuedWhileRunningWaitAFrame) {
    EngineThread::initEngineThread();
    world.StepFrames(1);
    // Queued in a different order from the expected one, so the result shows the order of the
    // frame's moments, not of the calls.
    EngineThread::executeInLateUpdate([this] { ran.push_back("late"); });
    EngineThread::executeInFixedUpdate([this] { ran.push_back("fixed"); });
    EngineThread::executeInUpdate([this] {
        ran.push_back("update");
        EngineThread::executeInUpdate([this] { ran.push_back("next update"); });
    });
    world.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"fixed", "update", "late"}));
    world.StepFrames(1);
    EXPECT_EQ(ran.back(), "next update");
}

TEST_F(EngineThreadTest, TheExecuterSurvivesSceneLoadsAndARoutineCanBeStartedOnIt) {
    EngineThread::initEngineThread();
    world.StepFrames(1);
    ASSERT_TRUE(world.LoadScene("B"));
    world.StepFrames(1);
    ASSERT_NE(EngineThread::instance(), nullptr);
    EngineThread::executeRoutine([this]() -> Routine {
        ran.push_back("begun");
        // The code after the wait still reads `this` through the closure, so the closure has to
        // outlive the suspension.
        co_await WaitForSeconds{0.5f};
        ran.push_back("waited");
    });
    world.StepFrames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"begun"}));
    world.StepSeconds(0.6);
    EXPECT_EQ(ran.back(), "waited");
    world.engine().Destroy(EngineThread::instance()->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(EngineThread::instance(), nullptr);
}

// Another thread asks for routines while the engine's thread makes and ends the executer: each
// request either runs on the executer of its frame or finds none, never a half-made one (the sanitizer
// builds check the reads).
TEST_F(EngineThreadTest, RoutinesAskedFromAnotherThreadWhileTheExecuterComesAndGoes) {
    constexpr int ASKS = 3000;
    std::atomic<int> asked{0};
    // A plain int is enough because the routines that raise it run on this thread; `asked` is
    // atomic because both threads use it.
    int started = 0;
    std::thread other([&] {
        for (int i = 0; i < ASKS; ++i) {
            EngineThread::executeRoutine([&started]() -> Routine {
                ++started;
                co_return;
            });
            ++asked;
            if (i % 16 == 0) std::this_thread::yield();
        }
    });
    // The round limit ends the loop even if the other thread is slow to finish asking.
    for (int round = 0; round < 10000 && asked < ASKS; ++round) {
        EngineThread::initEngineThread();
        world.StepFrames(2);
        if (EngineThread* executer = EngineThread::instance()) world.engine().Destroy(executer->gameObject());
        world.StepFrames(1);
        ASSERT_EQ(EngineThread::instance(), nullptr);
    }
    other.join();
    EngineThread::ResetQueues(); // what was asked of the last executer, if any
    EXPECT_EQ(asked.load(), ASKS);
    // Only an upper bound holds, since a request that meets no executer never starts.
    EXPECT_LE(started, ASKS);
}

} // namespace
} // namespace ostrel

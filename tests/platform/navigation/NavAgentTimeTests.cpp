/*
 * Checks that a navigation agent moves by game time and not by frame count. The fixture brings a
 * unit to full speed on a long field and measures its pace under several time scales. The second
 * test checks how a long frame is cut into sub-steps, then compares one long frame with the same
 * time spent in short ones.
 */
#include <memory>

#include <glm/geometric.hpp>

#include "NavAgentWorld.h"
#include "platform/core/Time.h"

namespace ostrel::navtest {
namespace {

constexpr float SPEED = 3.0f;
// At 3 m/s one frame covers 3 / 60 = 0.05 m, the base for the expected paces.
constexpr float FRAME = 1.0f / 60.0f;

// A unit walking at full speed down the length of the field.
class AgentTimeTest : public NavAgentWorld {
protected:
    void SetUp() override {
        MakeField();
        // Start and goal are 28 m apart. The cases together walk about 2 m, so the unit is still
        // far from its goal and has no reason to slow down.
        agent = MakeUnit({0.0f, 0.0f, -14.0f});
        agent->SetDestination({0.0f, 0.0f, 14.0f});
        world.StepFrames(30); // past the acceleration
    }
    float Z() const { return agent->transform()->position().z; }

    NavMeshAgent* agent = nullptr;
};

struct PaceCase {
    const char* what;
    float timeScale;
    bool realtimeFrames; // frames of 1/60 s of real time, scaled; otherwise headless fixed steps
    float metresPerFrame;
};

TEST_F(AgentTimeTest, TheAgentCoversTheFramesGameTimeStep) {
    const PaceCase cases[] = {
        {"normal speed", 1.0f, false, SPEED * FRAME},
        {"fast-forward headless: fixed step, more frames", 2.0f, false, SPEED * FRAME},
        {"fast-forward in a window: a longer step", 2.0f, true, 2.0f * SPEED * FRAME},
        {"paused", 0.0f, true, 0.0f},
    };
    // The cases share one agent and continue from where the last one stopped, so each measures
    // from its own start.
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.timeScale);
        const float before = Z();
        if (c.realtimeFrames)
            world.StepRealtime(FRAME, 10);
        else
            world.StepFrames(10);
        EXPECT_NEAR((Z() - before) / 10.0f, c.metresPerFrame, 1e-4f);
        // The scale is set through a static call, so it is put back before the next case or test.
        Time::SetTimeScale(1.0f);
    }
}

TEST(AgentSubStepTest, ALongFrameIsSplitIntoEqualStepsOfAtMostAThirtiethOfASecond) {
    // The count is the time divided by 1/30 s, rounded up: 0.05 s is 1.5 steps and gives 2, 0.25 s
    // is 7.5 and gives 8. Exactly 1/30 s stays one step, and zero or negative time gives none.
    const std::pair<float, int> steps[] = {{0.0f, 0},  {-1.0f, 0}, {FRAME, 1}, {1.0f / 30.0f, 1},
                                           {0.05f, 2}, {0.1f, 3},  {0.25f, 8}};
    for (const auto& [dt, n] : steps)
        EXPECT_EQ(NavigationSystem::SubSteps(dt), n) << dt;

    // One 0.1 s frame walks the agent exactly as three frames of 1/30 s do.
    auto walk = [](auto&& frames) {
        // Each walk has its own world, destroyed on return, so both start from the same state.
        auto world = std::make_unique<test::TestWorld>();
        RegisterNavigationTypes();
        GameObject* go = GameObject::Create("Battlefield");
        // Kept inactive while the surface is added, so its size is set before it becomes active.
        go->SetActive(false);
        go->AddComponent<NavMeshSurface>()->size = {14.0f, 32.0f};
        go->SetActive(true);
        GameObject* unit = GameObject::Create("Unit");
        unit->transform()->SetPosition({-3.0f, 0.0f, -10.0f});
        NavMeshAgent* agent = unit->AddComponent<NavMeshAgent>();
        agent->SetDestination({3.0f, 0.0f, 10.0f});
        world->StepFrames(5); // still accelerating: a long step would overshoot the speed change
        frames(*world);
        return unit->transform()->position();
    };
    const glm::vec3 once = walk([](test::TestWorld& w) { w.StepRealtime(0.1, 1); });
    const glm::vec3 thrice = walk([](test::TestWorld& w) { w.StepRealtime(1.0 / 30.0, 3); });
    EXPECT_LT(glm::length(once - thrice), 1e-4f);
}

} // namespace
} // namespace ostrel::navtest

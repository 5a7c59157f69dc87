/*
 * Checks NavMeshAgent as a component in a live world: it keeps its orders and settings itself, and
 * they reach the NavigationSystem's crowd once the agent is enabled on a mesh. The fixture lays a
 * field before each test, so a unit from MakeUnit is placed at once, while one from
 * MakeDormantUnit stays out of the crowd until SetEnabled. Enabling and disabling show in
 * CrowdSize immediately; movement needs StepFrames, and so does the removal of a destroyed object.
 * Reading the transform shows what the crowd wrote back to the object.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "NavAgentWorld.h"
#include "platform/core/Instantiate.h"

namespace ostrel::navtest {
namespace {

class AgentTest : public NavAgentWorld {
protected:
    void SetUp() override { MakeField(); }
};

// --- Calls on an agent that is not on the mesh --------------------------------------------------------

TEST_F(AgentTest, ADormantAgentTakesEveryCallQuietlyAndAppliesItWhenEnabled) {
    NavMeshAgent* agent = MakeDormantUnit({0.0f, 0.0f, -10.0f});
    ASSERT_FALSE(agent->enabled());
    EXPECT_EQ(CrowdSize(), 0);

    // What a unit of a battle that never started goes through: killed (stopped), frozen (speed 0),
    // thawed, ordered about.
    agent->SetStopped(true);
    agent->SetSpeed(0.0f);
    agent->SetSpeed(2.0f);
    agent->SetStoppingDistance(0.5f);
    // Accepted although the agent is not in the crowd: the component stores the goal, and the
    // checks further down show it being walked to once the agent is enabled and released.
    EXPECT_TRUE(agent->SetDestination({0.0f, 0.0f, 10.0f}));
    agent->SetStopped(false);
    // The last call counts. The release in between must neither stick nor place the agent.
    agent->SetStopped(true);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    world.StepFrames(30);
    EXPECT_EQ(CrowdSize(), 0);
    EXPECT_EQ(agent->transform()->position(), glm::vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(world.logLines().size(), 0u);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f, 0.0f, 10.0f));

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(CrowdSize(), 1);
    world.StepFrames(30);
    EXPECT_LT(GroundDistance(agent->transform()->position(), {0.0f, 0.0f, -10.0f}), 1e-4f)
        << "it was stopped before it was placed, so it stands";

    agent->SetStopped(false);
    world.StepFrames(60);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 0.01f) << "at the speed set while it was disabled";
    world.StepFrames(12 * 60);
    const float left = GroundDistance(agent->transform()->position(), {0.0f, 0.0f, 10.0f});
    EXPECT_LE(left, 0.5f);
    // Remaining distance is measured over the ground from where the agent stands to the
    // destination itself, without taking off the stopping distance.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), left);
}

TEST_F(AgentTest, ATemplateCarriesTheAgentsSettingsAndLeavesItDisabled) {
    ASSERT_EQ(world.LoadContent({{"templates/units/Archer", R"({"name": "Archer", "components": [
        {"type": "NavMeshAgent", "enabled": false, "speed": 2.5, "acceleration": 12, "angularSpeed": 240,
         "stoppingDistance": 1.5, "radius": 0.4, "height": 1.8, "updateRotation": false}]})"}}),
              "");
    GameObject* squad = GameObject::Create("Squad");
    squad->transform()->SetPosition({3.0f, 0.0f, -6.0f});
    auto* archer = Instantiate(Resources::Load<NavMeshAgent>("templates/units/Archer"), squad->transform());
    ASSERT_NE(archer, nullptr);
    EXPECT_FALSE(archer->enabled());
    EXPECT_FALSE(archer->isOnNavMesh());
    EXPECT_EQ(CrowdSize(), 0);
    // Speed 2.5 and radius 0.4 differ from the 3.0 and 0.3 that an agent has when nothing is set,
    // so either value being dropped on the way through the template or the copy would be noticed.
    EXPECT_FLOAT_EQ(archer->speed(), 2.5f);
    EXPECT_FLOAT_EQ(archer->acceleration(), 12.0f);
    EXPECT_FLOAT_EQ(archer->angularSpeed(), 240.0f);
    EXPECT_FLOAT_EQ(archer->stoppingDistance(), 1.5f);
    EXPECT_FLOAT_EQ(archer->radius(), 0.4f);
    EXPECT_FLOAT_EQ(archer->height(), 1.8f);
    EXPECT_FALSE(archer->updateRotation());

    archer->SetEnabled(true);
    EXPECT_EQ(CrowdSize(), 1);
    archer->SetDestination({3.0f, 0.0f, 6.0f});
    world.StepFrames(60);
    EXPECT_NEAR(glm::length(archer->velocity()), 2.5f, 0.01f);
}

TEST_F(AgentTest, DisablingTakesTheAgentOffTheMeshAndKeepsItsOrders) {
    NavMeshAgent* agent = MakeUnit({0.0f, 0.0f, -10.0f});
    agent->SetDestination({0.0f, 0.0f, 10.0f});
    world.StepFrames(30);
    agent->SetEnabled(false);
    EXPECT_EQ(CrowdSize(), 0);
    EXPECT_EQ(Navigation().agentCount(), 0u);
    const glm::vec3 parked = agent->transform()->position();
    agent->transform()->SetPosition(parked + glm::vec3(3.0f, 0.0f, 0.0f)); // carried off by hand
    world.StepFrames(30);
    // Compared exactly: once the agent is out of the crowd, its position belongs to whoever sets
    // the transform, and no frame may pull it back.
    EXPECT_EQ(agent->transform()->position(), parked + glm::vec3(3.0f, 0.0f, 0.0f));

    agent->SetEnabled(true);
    EXPECT_LT(GroundDistance(agent->transform()->position(), parked + glm::vec3(3.0f, 0.0f, 0.0f)), 1e-4f)
        << "placed where it was put down";
    world.StepFrames(12 * 60);
    EXPECT_LT(GroundDistance(agent->transform()->position(), {0.0f, 0.0f, 10.0f}), 0.1f);
}

TEST_F(AgentTest, ADestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    NavMeshAgent* agent = MakeUnit({0.0f, 0.0f, -10.0f});
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 10.0f}));
    EXPECT_FALSE(agent->SetDestination({40.0f, 0.0f, 0.0f}));
    EXPECT_EQ(agent->destination(), glm::vec3(0.0f, 0.0f, 10.0f));
}

// --- Settings -------------------------------------------------------------------------------------------

TEST_F(AgentTest, SpeedZeroFreezesTheAgentWhereItIs) {
    NavMeshAgent* agent = MakeUnit({0.0f, 0.0f, -10.0f});
    agent->SetDestination({0.0f, 0.0f, 10.0f});
    world.StepFrames(60);
    agent->SetSpeed(0.0f);
    const glm::vec3 frozen = agent->transform()->position();
    world.StepFrames(120);
    EXPECT_EQ(agent->transform()->position(), frozen);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));

    agent->SetSpeed(3.0f);
    world.StepFrames(10 * 60);
    EXPECT_LT(GroundDistance(agent->transform()->position(), {0.0f, 0.0f, 10.0f}), 0.1f)
        << "the thaw sends it on to the destination it kept";
}

struct RefusedSettingCase {
    const char* what;
    std::function<void(NavMeshAgent&)> set;
};

TEST_F(AgentTest, ASettingOutOfRangeIsOneErrorLineAndNoChange) {
    // NaN needs its own care in a range check: comparing NaN with 0 is false, so a test for "value
    // < 0" alone lets it pass. Zero is refused for the radius but is a valid speed, since that is
    // how a unit is frozen.
    const RefusedSettingCase cases[] = {
        {"speed", [](NavMeshAgent& a) { a.SetSpeed(-1.0f); }},
        {"acceleration", [](NavMeshAgent& a) { a.SetAcceleration(-1.0f); }},
        {"stoppingDistance", [](NavMeshAgent& a) { a.SetStoppingDistance(-0.5f); }},
        {"radius", [](NavMeshAgent& a) { a.SetRadius(0.0f); }},
        {"height", [](NavMeshAgent& a) { a.SetHeight(-1.0f); }},
        {"speed", [](NavMeshAgent& a) { a.SetSpeed(std::nanf("")); }},
    };
    NavMeshAgent* agent = MakeUnit({0.0f, 0.0f, -10.0f});
    agent->SetDestination({0.0f, 0.0f, 10.0f});
    for (const RefusedSettingCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.ClearLog();
        c.set(*agent);
        ASSERT_EQ(world.logLines().size(), 1u);
        EXPECT_NE(world.logLines()[0].find(std::string("NavMeshAgent on Unit: ") + c.what), std::string::npos)
            << world.logLines()[0];
    }
    // The getters show the component's values; the walk after them shows the crowd's. Both must
    // still hold the old speed of 3.
    EXPECT_EQ(agent->speed(), 3.0f);
    EXPECT_EQ(agent->radius(), 0.3f);
    world.StepFrames(60);
    EXPECT_NEAR(glm::length(agent->velocity()), 3.0f, 0.01f) << "the crowd kept the old settings";
}

TEST_F(AgentTest, UpdateRotationTurnsTheObjectTowardsWhereItWalks) {
    for (bool turn : {true, false}) {
        SCOPED_TRACE(turn);
        // The flag doubles as a lane: true gives z = 4 and false gives z = 0. The first unit is
        // still in the world when the second starts, so a shared line would let one disturb the
        // other.
        NavMeshAgent* agent = MakeUnit({-5.0f, 0.0f, static_cast<float>(turn) * 4.0f});
        agent->SetUpdateRotation(turn);
        agent->SetDestination({5.0f, 0.0f, static_cast<float>(turn) * 4.0f});
        world.StepFrames(60);
        // A forward.x above 0.999 is within about 2.6 degrees of +x; with turning switched off,
        // the object keeps the +z it was created with.
        const glm::vec3 forward = agent->transform()->forward();
        if (turn)
            EXPECT_GT(forward.x, 0.999f);
        else
            EXPECT_EQ(forward, glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

// --- Destruction ------------------------------------------------------------------------------------------

TEST_F(AgentTest, DestroyingAUnitOrItsSquadTakesItsAgentsOutOfTheCrowd) {
    GameObject* squad = GameObject::Create("Squad");
    squad->transform()->SetPosition({0.0f, 0.0f, -8.0f});
    NavMeshAgent* a = MakeUnit({-1.0f, 0.0f, -8.0f}, squad->transform());
    MakeUnit({1.0f, 0.0f, -8.0f}, squad->transform());
    NavMeshAgent* loner = MakeUnit({4.0f, 0.0f, -8.0f});
    loner->SetDestination({4.0f, 0.0f, 8.0f});
    ASSERT_EQ(CrowdSize(), 3);

    // The pointer is not used after this: the next frame destroys the unit, and the checks read
    // counts instead.
    Destroy(a->gameObject());
    EXPECT_EQ(CrowdSize(), 3) << "a unit marked for destruction walks on until the end of the frame";
    world.StepFrames(1);
    EXPECT_EQ(CrowdSize(), 2);
    // Takes the squad's remaining unit with it, so a child's agent has to leave the crowd though
    // nobody destroyed that child directly.
    Destroy(squad);
    world.StepFrames(1);
    EXPECT_EQ(CrowdSize(), 1);
    EXPECT_EQ(Navigation().agentCount(), 1u);
    world.StepFrames(60);
    EXPECT_GT(loner->transform()->position().z, -7.0f) << "the rest of the crowd carries on";
}

} // namespace
} // namespace ostrel::navtest

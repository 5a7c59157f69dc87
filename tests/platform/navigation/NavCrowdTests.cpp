/*
 * Drives NavCrowd directly, without an engine or game objects, on small meshes built from the
 * Field shapes, and checks how its agents walk, stop, refuse bad input and avoid obstacles and one
 * another. The fixture owns one mesh and the crowd built on it; a test may call Build again to get
 * a fresh pair. Time passes in fixed updates of 1/60 s: a test gives orders, lets simulated
 * seconds go by and then reads positions and velocities back. Placement can shift an agent, so
 * tests for standing still compare with the position read back from the crowd, not the one asked
 * for.
 */
#include <cmath>

#include <glm/common.hpp>

#include <gtest/gtest.h>

#include "NavTestField.h"
#include "platform/navigation/NavCrowd.h"

namespace ostrel {
namespace {

using navtest::Field;

constexpr float STEP = 1.0f / 60.0f;

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class NavCrowdTest : public ::testing::Test {
protected:
    void Build(Field field, const NavCrowdSettings& settings = {}) {
        mesh = navtest::BuildField(field);
        ASSERT_NE(mesh, nullptr);
        crowd = std::make_unique<NavCrowd>(*mesh, settings);
        ASSERT_TRUE(crowd->Valid());
    }
    void SetUp() override { Build(Field::Flat); }
    void Step(float seconds) {
        // Rounding matters: 1/60 has no exact float, so the quotient may land just under a whole
        // number and truncation would drop an update. Step(0.5f) makes 30 updates.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / STEP)); i < n; ++i)
            crowd->Update(STEP);
    }

    // Declared before the crowd, so that it is destroyed after it: members are destroyed in
    // reverse order, and the crowd is built on this mesh.
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
};

// --- Walking and arriving -----------------------------------------------------------------------------

struct ArrivalCase {
    float stoppingDistance;
    float speed;
};

TEST_F(NavCrowdTest, AgentStopsWithinItsStoppingDistance) {
    const ArrivalCase cases[] = {{0.0f, 3.0f}, {0.5f, 3.0f}, {1.0f, 3.0f}, {1.2f, 1.8f}, {1.0f, 4.5f}};
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "stopping " << c.stoppingDistance << " speed " << c.speed);
        const glm::vec3 start{0.0f, 0.0f, -10.0f}, goal{2.0f, 0.0f, 10.0f};
        NavAgentParams params;
        params.stoppingDistance = c.stoppingDistance;
        params.speed = c.speed;
        const NavAgentId agent = crowd->AddAgent(start, params);
        ASSERT_TRUE(agent);
        ASSERT_TRUE(crowd->SetDestination(agent, goal));

        Step(1.0f);
        // Full speed on the way, straight towards the goal.
        EXPECT_NEAR(glm::length(crowd->Velocity(agent)), c.speed, 0.05f);
        // The path is about 20.1 m, so this covers the rest of the walk with time to spare: at
        // speed 3 it adds 8.7 s to the first second, and the walk needs about 6.7 s.
        Step(20.0f / c.speed + 2.0f);
        const float distance = GroundDistance(crowd->Position(agent), goal);
        EXPECT_LE(distance, std::max(c.stoppingDistance, 0.05f) + 1e-3f);
        // It brakes from the stopping distance on instead of walking into the goal.
        EXPECT_GE(distance, c.stoppingDistance - c.speed * c.speed / (2.0f * params.acceleration) - 0.02f);
        EXPECT_LT(glm::length(crowd->Velocity(agent)), 1e-3f);
        const glm::vec3 rest = crowd->Position(agent);
        Step(2.0f);
        EXPECT_EQ(crowd->Position(agent), rest);
        crowd->RemoveAgent(agent);
    }
}

TEST_F(NavCrowdTest, DestinationWithinStoppingDistanceDoesNotStartAWalk) {
    NavAgentParams params;
    params.stoppingDistance = 1.0f;
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, 0.0f}, params);
    const glm::vec3 placed = crowd->Position(agent);
    ASSERT_TRUE(crowd->SetDestination(agent, {0.0f, 0.0f, 0.8f}));
    Step(1.0f);
    EXPECT_EQ(crowd->Position(agent), placed);
}

TEST_F(NavCrowdTest, RetargetingFollowsTheNewDestination) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd->SetDestination(agent, {0.0f, 0.0f, 10.0f}));
    Step(1.0f);
    ASSERT_GT(crowd->Position(agent).z, 2.0f);
    const glm::vec3 newGoal{-5.0f, 0.0f, -10.0f};
    ASSERT_TRUE(crowd->SetDestination(agent, newGoal));
    EXPECT_EQ(crowd->Destination(agent), newGoal);
    Step(10.0f);
    EXPECT_LE(GroundDistance(crowd->Position(agent), newGoal), 0.05f);
}

TEST_F(NavCrowdTest, ChaserRetargetedTwiceASecondCatchesItsQuarry) {
    // How units pursue: a fresh destination at the target's position every decision step.
    NavAgentParams quarryParams;
    quarryParams.speed = 2.0f;
    NavAgentParams chaserParams;
    chaserParams.stoppingDistance = 1.0f;
    const NavAgentId quarry = crowd->AddAgent({0.0f, 0.0f, -6.0f}, quarryParams);
    const NavAgentId chaser = crowd->AddAgent({0.0f, 0.0f, -14.0f}, chaserParams);
    ASSERT_TRUE(crowd->SetDestination(quarry, {5.0f, 0.0f, 14.0f}));
    // Forty rounds of half a second make 20 s. The quarry needs about 10.3 s for its 20.6 m at 2
    // m/s, so it is standing by the end and the chaser has time to close up to its stopping
    // distance of 1 m.
    for (int step = 0; step < 40; ++step) {
        crowd->SetDestination(chaser, crowd->Position(quarry));
        Step(0.5f);
    }
    EXPECT_LE(GroundDistance(crowd->Position(chaser), crowd->Position(quarry)), 1.05f);
}

TEST_F(NavCrowdTest, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, 0.0f});
    const glm::vec3 goal{0.0f, 0.0f, 5.0f};
    ASSERT_TRUE(crowd->SetDestination(agent, goal));
    EXPECT_FALSE(crowd->SetDestination(agent, {50.0f, 0.0f, 0.0f}));
    EXPECT_EQ(crowd->Destination(agent), goal);
    Step(3.0f);
    EXPECT_LE(GroundDistance(crowd->Position(agent), goal), 0.05f);
}

TEST_F(NavCrowdTest, ZeroOrNegativeStepMovesNothing) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, 0.0f});
    const glm::vec3 placed = crowd->Position(agent);
    crowd->SetDestination(agent, {0.0f, 0.0f, 5.0f});
    crowd->Update(0.0f);
    crowd->Update(-STEP);
    EXPECT_EQ(crowd->Position(agent), placed);
}

// --- Stopping, releasing, freezing --------------------------------------------------------------------

TEST_F(NavCrowdTest, StoppedAgentStandsStillAndReleaseResumesToTheLastDestination) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, -10.0f});
    crowd->SetDestination(agent, {0.0f, 0.0f, 10.0f});
    Step(1.0f);
    crowd->SetStopped(agent, true);
    EXPECT_TRUE(crowd->IsStopped(agent));
    // Read before any further update: stopping clears the velocity at once instead of braking over
    // the next frames.
    EXPECT_EQ(crowd->Velocity(agent), glm::vec3(0.0f));
    const glm::vec3 held = crowd->Position(agent);
    // A new destination while stopped is remembered, not walked to.
    const glm::vec3 goal{4.0f, 0.0f, 8.0f};
    ASSERT_TRUE(crowd->SetDestination(agent, goal));
    Step(2.0f);
    EXPECT_EQ(crowd->Position(agent), held);
    EXPECT_EQ(crowd->Velocity(agent), glm::vec3(0.0f));

    // Release alone must be enough. The goal given during the stop has replaced the first one, so
    // no new order is sent.
    crowd->SetStopped(agent, false);
    EXPECT_FALSE(crowd->IsStopped(agent));
    Step(10.0f);
    EXPECT_LE(GroundDistance(crowd->Position(agent), goal), 0.05f);
}

TEST_F(NavCrowdTest, SpeedZeroFreezesInPlaceAndRestoringItWalksOn) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, -10.0f});
    const glm::vec3 goal{0.0f, 0.0f, 10.0f};
    crowd->SetDestination(agent, goal);
    Step(1.0f);
    crowd->SetSpeed(agent, 0.0f);
    EXPECT_EQ(crowd->Velocity(agent), glm::vec3(0.0f));
    EXPECT_EQ(crowd->Params(agent).speed, 0.0f);
    const glm::vec3 held = crowd->Position(agent);
    Step(1.5f);
    EXPECT_EQ(crowd->Position(agent), held);
    // Speed 0 and the stopped flag are separate states, so freezing an agent must not make it
    // report itself stopped.
    EXPECT_FALSE(crowd->IsStopped(agent));

    crowd->SetSpeed(agent, 3.0f);
    Step(10.0f);
    EXPECT_LE(GroundDistance(crowd->Position(agent), goal), 0.05f);
}

TEST_F(NavCrowdTest, FrozenAgentThatIsStoppedAndReleasedStillStandsUntilItsSpeedReturns) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, -10.0f});
    const glm::vec3 placed = crowd->Position(agent);
    crowd->SetDestination(agent, {0.0f, 0.0f, 10.0f});
    // These calls come before the first update, so any movement at all would show against the
    // placed position. Release must not hand the agent a walking speed while its own is 0.
    crowd->SetSpeed(agent, 0.0f);
    crowd->SetStopped(agent, true);
    crowd->SetStopped(agent, false);
    Step(1.0f);
    EXPECT_EQ(crowd->Position(agent), placed);
}

struct StandCase {
    const char* name;
    bool stopped;
    float speed;
};

TEST_F(NavCrowdTest, StandingAgentHoldsItsGroundAndWalkersGoRoundIt) {
    const StandCase cases[] = {{"stopped", true, 3.0f}, {"frozen", false, 0.0f}, {"arrived", false, 3.0f}};
    for (const StandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Field::Flat);
        const NavAgentId stander = crowd->AddAgent({0.0f, 0.0f, 0.0f});
        // The target is 2 cm away, near enough to count as reached. In the arrived case this is
        // the sole reason to stand; the other cases add the stopped flag or a zero speed on top.
        crowd->SetDestination(stander, {0.0f, 0.0f, 0.02f});
        crowd->SetStopped(stander, c.stopped);
        crowd->SetSpeed(stander, c.speed);
        crowd->Update(STEP);
        const glm::vec3 held = crowd->Position(stander);
        // A walker aimed straight through it, slightly off-centre so that it has a side to pass on.
        const glm::vec3 goal{0.0f, 0.0f, 5.0f};
        const NavAgentId walker = crowd->AddAgent({0.05f, 0.0f, -5.0f});
        crowd->SetDestination(walker, goal);
        // Starts above the opening gap of about 5 m, so the first sample replaces it. Sampling
        // after each update catches a brief brush that a look at the end would miss.
        float closest = 10.0f;
        for (int i = 0; i < 60 * 6; ++i) {
            crowd->Update(STEP);
            closest = std::min(closest, GroundDistance(crowd->Position(walker), crowd->Position(stander)));
        }
        EXPECT_LT(GroundDistance(crowd->Position(stander), held), 1e-3f);
        EXPECT_GE(closest, 2.0f * NavAgentParams{}.radius - 0.05f);
        EXPECT_LE(GroundDistance(crowd->Position(walker), goal), 0.05f);
    }
}

// --- Ids and refusals ---------------------------------------------------------------------------------

TEST_F(NavCrowdTest, CallsOnUnknownOrRemovedAgentsAreHarmless) {
    const NavAgentId removed = crowd->AddAgent({0.0f, 0.0f, 0.0f});
    crowd->RemoveAgent(removed);
    // The freed slot is taken by a new agent: the old id must not reach it.
    const NavAgentId live = crowd->AddAgent({1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(live);
    EXPECT_NE(live, removed);
    const NavAgentId unknown{12345};
    navtest::LogCapture log;
    // An id whose agent is gone, one that was not handed out, and a default one. Setters must do
    // nothing, and getters answer with zero or false.
    for (NavAgentId id : {removed, unknown, NavAgentId{}}) {
        SCOPED_TRACE(id.value);
        EXPECT_FALSE(crowd->Contains(id));
        EXPECT_FALSE(crowd->SetDestination(id, {0.0f, 0.0f, 5.0f}));
        crowd->SetStopped(id, true);
        crowd->SetSpeed(id, 0.0f);
        crowd->SetParams(id, NavAgentParams{});
        crowd->RemoveAgent(id);
        EXPECT_EQ(crowd->Position(id), glm::vec3(0.0f));
        EXPECT_EQ(crowd->Velocity(id), glm::vec3(0.0f));
        EXPECT_EQ(crowd->Destination(id), glm::vec3(0.0f));
        EXPECT_FALSE(crowd->IsStopped(id));
    }
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(crowd->Contains(live));
    EXPECT_EQ(crowd->AgentCount(), 1);
    EXPECT_FALSE(crowd->IsStopped(live));
    EXPECT_EQ(crowd->Params(live).speed, NavAgentParams{}.speed);
    EXPECT_NEAR(GroundDistance(crowd->Position(live), {1.0f, 0.0f, 1.0f}), 0.0f, 1e-4f);
}

TEST_F(NavCrowdTest, RefusedAgentsLogOneErrorAndGetNoId) {
    NavCrowdSettings small;
    small.maxAgents = 1;
    NavCrowd tiny(*mesh, small);
    ASSERT_TRUE(tiny.AddAgent({0.0f, 0.0f, 0.0f}));
    NavAgentParams flat;
    flat.radius = 0.0f;
    NavAgentParams backwards;
    backwards.speed = -1.0f;

    struct Refusal {
        const char* name;
        NavCrowd* crowd;
        glm::vec3 position;
        NavAgentParams params;
    };
    const Refusal cases[] = {
        {"crowd full", &tiny, {1.0f, 0.0f, 0.0f}, {}},
        {"far off the mesh", crowd.get(), {40.0f, 0.0f, 0.0f}, {}},
        {"zero radius", crowd.get(), {0.0f, 0.0f, 0.0f}, flat},
        {"negative speed", crowd.get(), {0.0f, 0.0f, 0.0f}, backwards},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        navtest::LogCapture log;
        EXPECT_FALSE(c.crowd->AddAgent(c.position, c.params));
        EXPECT_EQ(log.errors.size(), 1u);
    }
    EXPECT_EQ(crowd->AgentCount(), 0);
}

TEST_F(NavCrowdTest, AgentPlacedNearTheMeshSnapsOntoIt) {
    // x = 6.95 lies beyond the eroded edge of the field, and y is 0.3 m too high; both are close
    // enough to be pulled onto the mesh, unlike the 40 m in the test above.
    const NavAgentId agent = crowd->AddAgent({6.95f, 0.3f, 0.0f});
    ASSERT_TRUE(agent);
    EXPECT_TRUE(mesh->IsOnMesh(crowd->Position(agent)));
    EXPECT_NEAR(crowd->Position(agent).y, 0.0f, 0.05f);
}

TEST_F(NavCrowdTest, InvalidSettingsChangeIsRefusedAndTheOldOnesKept) {
    const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, 0.0f});
    navtest::LogCapture log;
    crowd->SetSpeed(agent, -2.0f);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(crowd->Params(agent).speed, NavAgentParams{}.speed);
}

// --- Obstacles ----------------------------------------------------------------------------------------

TEST_F(NavCrowdTest, AgentWalksAroundHolesAndWalls) {
    for (Field field : {Field::Hole, Field::Wall}) {
        SCOPED_TRACE(static_cast<int>(field));
        Build(field);
        const glm::vec3 goal{0.0f, 0.0f, 8.0f};
        const NavAgentId agent = crowd->AddAgent({0.0f, 0.0f, -8.0f});
        ASSERT_TRUE(crowd->SetDestination(agent, goal));
        // The hole is 4 × 4 m, the wall 6 m wide and 0.5 m deep; the body keeps clear of either, give or
        // take a few centimetres of voxel rounding.
        const glm::vec2 half = field == Field::Hole ? glm::vec2(2.0f, 2.0f) : glm::vec2(3.0f, 0.25f);
        float closest = 100.0f;
        for (int i = 0; i < 60 * 15; ++i) {
            crowd->Update(STEP);
            const glm::vec3 p = crowd->Position(agent);
            // Distance from the agent's centre to the obstacle's rectangle, measured per axis and
            // clamped at 0. For the wall, p = (3.4, 0) gives (0.4, -0.25), clamped to (0.4, 0), so
            // 0.4 m; a point inside gives 0 and fails the check.
            const glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x, p.z)) - half, glm::vec2(0.0f));
            closest = std::min(closest, glm::length(outside));
        }
        EXPECT_GE(closest, NavAgentParams{}.radius - 0.03f);
        EXPECT_LE(GroundDistance(crowd->Position(agent), goal), 0.05f);
    }
}

// --- Crowds -------------------------------------------------------------------------------------------

// Two armies close in the way units fight: twice a second each agent picks its nearest enemy, stands
// (stopped) once within 1.5 m of it, and otherwise walks to where that enemy is.
std::vector<NavAgentId> Battle(NavCrowd& crowd, int perSide, float seconds) {
    // The order is part of the result: side 0 fills indices 0 to perSide - 1 and side 1 the rest,
    // which the search for enemies below relies on.
    std::vector<NavAgentId> agents;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < perSide; ++i) {
            // Rows of 15, 0.65 m apart, stacked away from the middle. On side 0, i = 16 stands in
            // column 1 of row 1, at x = -3.85 and z = -3.65.
            const float x = -4.5f + 0.65f * static_cast<float>(i % 15);
            const float z = (side == 0 ? -1.0f : 1.0f) * (3.0f + 0.65f * static_cast<float>(i / 15));
            NavAgentParams params;
            params.stoppingDistance = 1.0f;
            agents.push_back(crowd.AddAgent({x, 0.0f, z}, params));
        }
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        // Decisions are spread over 30 frames, so each agent decides twice a second but not all at
        // once. Frame 31 starts at 1 and serves agents 1, 31, 61 and so on.
        for (int i = frame % 30; i < static_cast<int>(agents.size()); i += 30) {
            const glm::vec3 self = crowd.Position(agents[i]);
            // Index of the first agent on the other side. The search from there keeps the first of
            // equally near enemies, because the comparison is strict, which makes the choice
            // repeatable.
            const int enemies = i < perSide ? perSide : 0;
            glm::vec3 nearest = crowd.Position(agents[enemies]);
            for (int j = enemies; j < enemies + perSide; ++j)
                if (GroundDistance(self, crowd.Position(agents[j])) < GroundDistance(self, nearest))
                    nearest = crowd.Position(agents[j]);
            const bool inRange = GroundDistance(self, nearest) < 1.5f;
            // Set before the release below, so an agent that resumes walking heads for the enemy's
            // present position and not for an old one. SetStopped runs either way, because an
            // enemy that moved off must also undo an earlier stop.
            if (!inRange) crowd.SetDestination(agents[i], nearest);
            crowd.SetStopped(agents[i], inRange);
        }
        crowd.Update(STEP);
    }
    return agents;
}

TEST_F(NavCrowdTest, AgentsInAMeleeKeepTheirBodiesApart) {
    // The units behind a stopped front line press on towards their enemies; they must flow round it,
    // not into it.
    const std::vector<NavAgentId> agents = Battle(*crowd, 100, 6.0f);
    const float radius = NavAgentParams{}.radius;
    int deepOverlaps = 0;
    float worst = 0.0f;
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j) {
            // Positive when two bodies intersect, negative when there is a gap. With a radius of
            // 0.3, centres 0.45 m apart overlap by 0.15 m: deeper than a third of the radius, so
            // counted, but under the worst allowed, 0.225 m.
            const float overlap =
                2.0f * radius - GroundDistance(crowd->Position(agents[i]), crowd->Position(agents[j]));
            worst = std::max(worst, overlap);
            if (overlap > radius / 3.0f) ++deepOverlaps;
        }
    EXPECT_LE(deepOverlaps, static_cast<int>(agents.size()) / 20) << "worst overlap " << worst;
    EXPECT_LT(worst, radius * 0.75f);
}

TEST_F(NavCrowdTest, SameInputsGiveTheSamePositions) {
    std::vector<glm::vec3> runs[2];
    for (auto& positions : runs) {
        // Mesh and crowd are both rebuilt, so the second run inherits nothing from the first.
        Build(Field::Wall);
        for (NavAgentId id : Battle(*crowd, 60, 5.0f))
            positions.push_back(crowd->Position(id));
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    // Exact equality, with no tolerance: in a crowd a tiny difference can grow through avoidance,
    // so a near match would hide a run that had already diverged.
    for (size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i], runs[1][i]) << "agent " << i;
}

} // namespace
} // namespace ostrel

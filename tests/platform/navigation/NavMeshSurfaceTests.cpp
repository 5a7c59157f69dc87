/*
 * Checks how NavMeshSurface supplies the scene's navmesh and what becomes of the agents when that
 * mesh appears, fails to build, is rebuilt or goes away. A surface builds when its object wakes
 * and hands the mesh to the NavigationSystem, which keeps one at a time; enabled agents are then
 * placed on it. Agents outlive a mesh: without one they hold their orders and wait. Fields changed
 * on a surface that is already awake take effect through an explicit Build.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "NavAgentWorld.h"
#include "platform/navigation/NavMesh.h"

namespace ostrel::navtest {
namespace {

// The battlefield with a wall across its middle, and a squad (turned a quarter to the right, so its
// local axes are not the world's) holding one unit on its right flank.
const char* kBattle = R"({"objects": [
    {"name": "Battlefield", "position": [0, 0, 0], "components": [
        {"type": "NavMeshSurface", "size": [14, 32], "agentRadius": 0.3, "avoidance": "Separation",
         "obstacles": [{"center": [0, 1, 0], "size": [6, 2, 0.5]}]}]},
    {"name": "Squad", "position": [2, 0, -10], "rotation": [0, 90, 0], "children": [
        {"name": "Unit", "position": [1, 0, 0], "components": [
            {"type": "NavMeshAgent", "speed": 4, "acceleration": 16, "stoppingDistance": 0.8,
             "updateRotation": false}]}]}
]})";

// Lays no field of its own, because these tests decide when a surface appears, and a field already
// in place would make the next one a refused second.
class SurfaceTest : public NavAgentWorld {};

TEST_F(SurfaceTest, ASceneBuildsItsNavmeshAndItsUnitsWalkRoundTheWall) {
    ASSERT_EQ(world.LoadContent({{"scenes/Battle", kBattle}}), "");
    ASSERT_TRUE(world.LoadScene("Battle"));
    const NavMesh* mesh = Navigation().navMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsOnMesh({5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(mesh->IsOnMesh({0.0f, 0.0f, 0.0f})) << "the wall is cut out of the ground";

    auto* agent = world.engine().FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed(), 4.0f);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.8f);
    EXPECT_FALSE(agent->updateRotation());
    ASSERT_TRUE(agent->isOnNavMesh());
    Transform* unit = agent->transform();
    Transform* squad = unit->parent();
    // The squad's local +x points along world -z.
    EXPECT_NEAR(GroundDistance(unit->position(), {2.0f, 0.0f, -11.0f}), 0.0f, 0.01f);

    const glm::vec3 goal{0.0f, 0.0f, 8.0f};
    ASSERT_TRUE(agent->SetDestination(goal));
    // Widest sideways position while level with the wall, which lies along z = 0 and ends at x =
    // ±3. It stays 0 if the unit does not cross at all, so the check below fails in that case too.
    float widest = 0.0f;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        world.StepFrames(1);
        if (std::fabs(unit->position().z) < 0.5f) widest = std::max(widest, std::fabs(unit->position().x));
    }
    EXPECT_GT(widest, 3.0f) << "it went round the wall's end, not through it";
    // It halts at the stopping distance and brakes to rest inside it.
    EXPECT_LE(GroundDistance(unit->position(), goal), 0.8f);
    // Braking from 4 m/s at 16 m/s² takes 4² / (2 × 16) = 0.5 m, so a unit that starts to brake
    // 0.8 m out rests about 0.3 m from the goal.
    EXPECT_GT(GroundDistance(unit->position(), goal), 0.2f);
    EXPECT_EQ(unit->parent(), squad) << "the unit stays in its squad";
    EXPECT_EQ(squad->position(), glm::vec3(2.0f, 0.0f, -10.0f)) << "which does not move";
    EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(world.logLines().size(), 0u);
}

// Grounds that give no navmesh: one error line naming the surface, and no mesh.
struct BadGroundCase {
    const char* what;
    glm::vec2 size;
    int area;
    glm::vec3 obstacleSize;
    const char* logged;
};

TEST_F(SurfaceTest, AGroundThatGivesNoNavmeshIsOneErrorLine) {
    // The first three are caught by checks on the fields. The last has a positive size and a valid
    // area but no ground left once its edges are eroded, so it fails in the build itself and logs
    // a different text.
    const BadGroundCase cases[] = {
        {"no width", {0.0f, 32.0f}, 0, {1.0f, 1.0f, 1.0f}, "positive size"},
        {"an area past 15", {14.0f, 32.0f}, 16, {1.0f, 1.0f, 1.0f}, "area of 0 to 15"},
        {"a flat obstacle", {14.0f, 32.0f}, 0, {1.0f, 0.0f, 1.0f}, "positive size"},
        {"ground narrower than a body", {0.4f, 0.4f}, 0, {0.1f, 0.1f, 0.1f}, "build failed"},
    };
    for (const BadGroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.ClearLog();
        GameObject* go = GameObject::Create("Ground");
        go->SetActive(false);
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->size = c.size;
        surface->area = c.area;
        surface->obstacles.push_back({{0.0f, 0.5f, 0.0f}, c.obstacleSize, 0});
        go->SetActive(true);
        ASSERT_EQ(world.logLines().size(), 1u);
        EXPECT_NE(world.logLines()[0].find("NavMeshSurface on Ground"), std::string::npos)
            << world.logLines()[0];
        EXPECT_NE(world.logLines()[0].find(c.logged), std::string::npos) << world.logLines()[0];
        EXPECT_FALSE(surface->isBuilt());
        EXPECT_EQ(Navigation().navMesh(), nullptr);
        // Destruction takes effect at the end of a frame, so the step is needed; otherwise the
        // next case would find this surface still standing.
        Destroy(go);
        world.StepFrames(1);
    }
}

TEST_F(SurfaceTest, ASecondSurfaceIsRefusedAndTheFirstKept) {
    NavMeshSurface* first = MakeField("First");
    const NavMesh* mesh = Navigation().navMesh();
    NavMeshSurface* second = MakeField("Second");
    EXPECT_TRUE(first->isBuilt());
    EXPECT_FALSE(second->isBuilt());
    EXPECT_EQ(Navigation().navMesh(), mesh);
    EXPECT_TRUE(world.Logged("NavMeshSurface on Second: the scene's navmesh already comes from First"));

    // The refused surface does not own the navmesh, so its teardown must not clear what the first
    // one supplied.
    Destroy(second->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(Navigation().navMesh(), mesh) << "destroying the refused surface leaves the mesh alone";
}

TEST_F(SurfaceTest, AgentsWaitOffTheMeshUntilASurfaceStandsAgain) {
    NavMeshAgent* early = MakeUnit({-2.0f, 0.0f, -5.0f}); // before any surface
    EXPECT_FALSE(early->isOnNavMesh());
    EXPECT_TRUE(early->SetDestination({-2.0f, 0.0f, 5.0f}));
    world.StepFrames(10);
    EXPECT_EQ(early->transform()->position(), glm::vec3(-2.0f, 0.0f, -5.0f));

    NavMeshSurface* field = MakeField();
    EXPECT_TRUE(early->isOnNavMesh()) << "the new mesh places the waiting agent";
    world.StepFrames(30);
    const glm::vec3 halfway = early->transform()->position();
    EXPECT_GT(halfway.z, -5.0f) << "and it walks to the destination it was given";

    Destroy(field->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(Navigation().navMesh(), nullptr);
    EXPECT_EQ(Navigation().crowd(), nullptr);
    EXPECT_FALSE(early->isOnNavMesh());
    // Losing the mesh is not the same as being disabled: the agent stays enabled, which is why the
    // rebuilt field picks it up without another call.
    EXPECT_TRUE(early->enabled());
    const glm::vec3 stranded = early->transform()->position();
    early->SetStopped(true);
    early->SetStopped(false);
    // Replaces the earlier goal at z = 5 while there is no crowd; the end of the test expects the
    // agent at z = 6.
    EXPECT_TRUE(early->SetDestination({-2.0f, 0.0f, 6.0f}));
    world.StepFrames(10);
    EXPECT_EQ(early->transform()->position(), stranded) << "nothing moves it without a mesh";

    MakeField("Rebuilt");
    EXPECT_TRUE(early->isOnNavMesh());
    world.StepFrames(5 * 60);
    EXPECT_LT(GroundDistance(early->transform()->position(), {-2.0f, 0.0f, 6.0f}), 0.1f);
    EXPECT_EQ(world.logLines().size(), 0u);
}

TEST_F(SurfaceTest, ASceneLoadSwapsTheMeshAndAKeptAgentMovesOver) {
    ASSERT_EQ(world.LoadContent({{"scenes/Battle", kBattle}}), "");
    ASSERT_TRUE(world.LoadScene("Battle"));
    NavMeshAgent* kept = MakeUnit({5.0f, 0.0f, 5.0f});
    DontDestroyOnLoad(kept->gameObject());
    ASSERT_EQ(CrowdSize(), 2);

    // The same scene again: its old surface has to give up the mesh before the new one builds, or
    // the new one would be refused as a second surface and log a line.
    ASSERT_TRUE(world.LoadScene("Battle"));
    ASSERT_NE(Navigation().navMesh(), nullptr);
    EXPECT_EQ(Navigation().agentCount(), 2u) << "the new scene's unit and the kept one";
    EXPECT_EQ(CrowdSize(), 2);
    EXPECT_TRUE(kept->isOnNavMesh());
    EXPECT_EQ(world.logLines().size(), 0u);
}

TEST_F(SurfaceTest, RebuildingPlacesTheAgentsOnTheNewMesh) {
    NavMeshSurface* field = MakeField();
    NavMeshAgent* agent = MakeUnit({0.0f, 0.0f, -5.0f});
    agent->SetDestination({0.0f, 0.0f, 5.0f});
    world.StepFrames(30);
    const glm::vec3 before = agent->transform()->position();

    field->obstacles.push_back({{0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 0.5f}, 0});
    // Builds again from the changed fields. The agent gets no new order, so its walk round the new
    // wall below shows that the destination survived the swap.
    ASSERT_TRUE(field->Build());
    EXPECT_FALSE(Navigation().navMesh()->IsOnMesh({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(CrowdSize(), 1);
    EXPECT_LT(GroundDistance(agent->transform()->position(), before), 0.01f);
    world.StepFrames(10 * 60);
    EXPECT_LT(GroundDistance(agent->transform()->position(), {0.0f, 0.0f, 5.0f}), 0.1f);
}

} // namespace
} // namespace ostrel::navtest

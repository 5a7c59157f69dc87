// Navigation costs on the 14 × 32 m battlefield: navmesh build time, the crowd update per agent per
// frame while two armies close in and fight, for each avoidance setting, and whole headless frames
// with NavMeshAgent components writing their units' transforms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSurface.h"

namespace {

using namespace ostrel;

constexpr float STEP = 1.0f / 60.0f;

NavMeshGeometry Battlefield(bool rocks) {
    NavMeshGeometry g;
    g.AddBox({0.0f, -0.5f, 0.0f}, {14.0f, 1.0f, 32.0f});
    if (rocks)
        for (float x : {-4.5f, 4.5f})
            g.AddBox({x, 0.5f, 0.0f}, {1.5f, 1.0f, 1.5f});
    return g;
}

const NavMesh& FieldMesh() {
    static const NavMeshBuildResult result = NavMeshBuilder::Build(Battlefield(false));
    return *result.navMesh;
}

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshGeometry geometry = Battlefield(state.range(0) != 0);
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBuildResult result = NavMeshBuilder::Build(geometry);
        if (!result.Ok())
            state.SkipWithError(result.error.c_str());
        else
            polygons = result.navMesh->PolygonCount();
        benchmark::DoNotOptimize(result);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->ArgName("rocks")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// How a battle looks, sampled twice a second from the first clash on.
struct Looks {
    double deepOverlaps =
        0.0; // pairs of bodies (radius 0.3) overlapping by over a third of a radius, per agent
    double worstOverlap = 0.0; // deepest overlap, metres
    double samples = 0.0;
    double standingDrift = 0.0; // how far stopped agents are shoved, metres per frame
    double standingFrames = 0.0;
};

void Sample(NavCrowd& crowd, const std::vector<NavAgentId>& agents, Looks& looks) {
    float worst = 0.0f;
    int deep = 0;
    for (size_t i = 0; i < agents.size(); ++i)
        for (size_t j = i + 1; j < agents.size(); ++j) {
            const float overlap = 0.6f - GroundDistance(crowd.Position(agents[i]), crowd.Position(agents[j]));
            worst = std::max(worst, overlap);
            deep += overlap > 0.1f;
        }
    looks.deepOverlaps += static_cast<double>(deep) / static_cast<double>(agents.size());
    looks.worstOverlap += worst;
    looks.samples += 1.0;
}

// One iteration is an 8 s battle: both armies walk at each other, then fight. Twice a second each agent
// picks its nearest enemy and either stands (within 1.5 m) or walks to it, as the units do. Only the
// crowd's calls are timed; the target search is the game's business.
void BM_CrowdBattle(benchmark::State& state) {
    const int agentsPerSide = static_cast<int>(state.range(0)) / 2;
    NavCrowdSettings settings;
    settings.avoidance = static_cast<NavAvoidance>(state.range(1));
    settings.standingHoldGround = state.range(2) != 0;
    constexpr int FRAMES = 8 * 60;
    Looks looks;
    double timed = 0.0;
    for (auto _ : state) {
        NavCrowd crowd(FieldMesh(), settings);
        std::vector<NavAgentId> agents;
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < agentsPerSide; ++i) {
                const float x = -4.55f + 0.65f * static_cast<float>(i % 15);
                const float z = (side == 0 ? -1.0f : 1.0f) * (3.0f + 0.65f * static_cast<float>(i / 15));
                NavAgentParams params;
                params.stoppingDistance = 1.0f;
                agents.push_back(crowd.AddAgent({x, 0.0f, z}, params));
            }
        std::vector<glm::vec3> positions(agents.size());
        std::vector<std::pair<int, glm::vec3>> orders;
        double seconds = 0.0;
        for (int frame = 0; frame < FRAMES; ++frame) {
            for (size_t i = 0; i < agents.size(); ++i)
                positions[i] = crowd.Position(agents[i]);
            orders.clear();
            for (int i = frame % 30; i < static_cast<int>(agents.size()); i += 30) {
                const int enemies = i < agentsPerSide ? agentsPerSide : 0;
                int nearest = enemies;
                for (int j = enemies; j < enemies + agentsPerSide; ++j)
                    if (GroundDistance(positions[i], positions[j]) <
                        GroundDistance(positions[i], positions[nearest]))
                        nearest = j;
                orders.emplace_back(i, positions[nearest]);
            }
            const auto start = std::chrono::steady_clock::now();
            for (const auto& [i, target] : orders) {
                const bool inRange = GroundDistance(positions[i], target) < 1.5f;
                if (!inRange) crowd.SetDestination(agents[i], target);
                crowd.SetStopped(agents[i], inRange);
            }
            crowd.Update(STEP);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

            for (size_t i = 0; i < agents.size(); ++i)
                if (crowd.IsStopped(agents[i])) {
                    looks.standingDrift += GroundDistance(positions[i], crowd.Position(agents[i]));
                    looks.standingFrames += 1.0;
                }
            if (frame >= 120 && frame % 30 == 0) Sample(crowd, agents, looks);
        }
        state.SetIterationTime(seconds);
        timed += seconds;
    }
    const double agentFrames = static_cast<double>(state.iterations()) * FRAMES * agentsPerSide * 2;
    state.counters["us_per_agent_frame"] = timed * 1e6 / agentFrames;
    state.counters["deep_overlaps_per_agent"] = looks.deepOverlaps / looks.samples;
    state.counters["worst_overlap_m"] = looks.worstOverlap / looks.samples;
    state.counters["standing_drift_mm_per_frame"] =
        1e3 * looks.standingDrift / std::max(looks.standingFrames, 1.0);
}
// Every avoidance setting with standing agents holding their ground, and two without it to show why.
BENCHMARK(BM_CrowdBattle)
    ->ArgNames({"agents", "avoidance", "hold"})
    ->ArgsProduct({{60, 300}, {0, 1, 2, 3}, {1}})
    ->Args({300, 0, 0})
    ->Args({300, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Re-aiming every walking agent at once, the worst case of the twice-a-second decision step.
void BM_CrowdRetargetAll(benchmark::State& state) {
    NavCrowd crowd(FieldMesh());
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 300; ++i)
        agents.push_back(crowd.AddAgent(
            {-6.0f + 0.6f * static_cast<float>(i % 20), 0.0f, -14.0f + 0.6f * static_cast<float>(i / 20)}));
    float z = 10.0f;
    double timed = 0.0;
    for (auto _ : state) {
        z = -z;
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < agents.size(); ++i)
            crowd.SetDestination(agents[i], {crowd.Position(agents[i]).x, 0.0f, z});
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        timed += seconds;
        crowd.Update(STEP);
    }
    state.counters["us_per_call"] = timed * 1e6 / (static_cast<double>(state.iterations()) * 300.0);
}
BENCHMARK(BM_CrowdRetargetAll)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Whole headless frames of two armies of NavMeshAgents, 15 units to a squad, each army turned to face
// the other so that every transform write goes through a rotated parent. The armies march at each
// other, jam in the middle, and every 8 s turn round; one iteration is one frame.
void BM_AgentFrame(benchmark::State& state) {
    const int agentsPerSide = static_cast<int>(state.range(0)) / 2;
    Engine engine;
    HeadlessRunner runner(engine);
    GameObject* ground = GameObject::Create("Battlefield");
    ground->SetActive(false);
    ground->AddComponent<NavMeshSurface>()->size = {14.0f, 32.0f};
    ground->SetActive(true);

    std::vector<NavMeshAgent*> agents[2];
    for (int side = 0; side < 2; ++side) {
        const float facing = side == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < agentsPerSide; i += 15) {
            GameObject* squad = GameObject::Create("Squad");
            squad->transform()->SetPosition(
                {0.0f, 0.0f, -facing * (3.0f + 0.65f * static_cast<float>(i / 15))});
            squad->transform()->SetRotation(LookRotation({0.0f, 0.0f, facing}));
            for (int j = i; j < std::min(i + 15, agentsPerSide); ++j) {
                GameObject* unit = GameObject::Create("Unit");
                unit->transform()->SetParent(squad->transform());
                unit->transform()->SetLocalPosition(
                    {-4.55f + 0.65f * static_cast<float>(j % 15), 0.0f, 0.0f});
                auto* agent = unit->AddComponent<NavMeshAgent>();
                agent->SetStoppingDistance(1.0f);
                agent->SetUpdateRotation(false);
                agents[side].push_back(agent);
            }
        }
    }
    constexpr int LEG_FRAMES = 8 * 60;
    int frame = 0;
    double timed = 0.0;
    for (auto _ : state) {
        if (frame % LEG_FRAMES == 0) {
            const float ahead = (frame / LEG_FRAMES) % 2 == 0 ? 1.0f : -1.0f;
            for (int side = 0; side < 2; ++side)
                for (NavMeshAgent* agent : agents[side]) {
                    glm::vec3 target = agent->transform()->position();
                    target.z = ahead * (side == 0 ? 12.0f : -12.0f);
                    agent->SetDestination(target);
                }
        }
        const auto start = std::chrono::steady_clock::now();
        runner.Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        timed += seconds;
        ++frame;
    }
    state.counters["us_per_agent_frame"] =
        timed * 1e6 / (static_cast<double>(state.iterations()) * agentsPerSide * 2);
}
BENCHMARK(BM_AgentFrame)
    ->ArgName("agents")
    ->Arg(60)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

// Physics costs on the 14 × 32 m battlefield: one physics step (poses, broad phase, exact overlaps,
// contact bookkeeping and delivery) with 300 moving trigger bodies, spread over the field or packed
// where two armies clash; the same inside the real hierarchy (units under squads under slots, with
// squad triggers, slot boxes and the ground); and the queries the battle and the drag make.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ostrel;

constexpr float STEP = 1.0f / 60.0f;
constexpr float HALF_WIDTH = 7.0f;   // x
constexpr float HALF_LENGTH = 16.0f; // z
constexpr int UNIT_LAYER = 6;

// Counts contacts so the delivery is part of the measured work, as it is in a battle.
class ContactCounter : public Component {
public:
    static inline long long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

struct Walker {
    Transform* transform;
    glm::vec3 position;
    glm::vec3 velocity;
};

CapsuleCollider* AddBody(GameObject* go, float radius) {
    auto* body = go->AddComponent<CapsuleCollider>();
    body->isTrigger = true;
    body->radius = radius;
    body->height = 1.6f;
    body->center = {0, 0.8f, 0};
    go->layer = UNIT_LAYER;
    go->AddComponent<ContactCounter>();
    return body;
}

// Units walk at 1-3 m/s and turn back at the edges of their area (the whole field, or a 10 m band).
void Walk(std::vector<Walker>& walkers, float halfLength, bool local) {
    for (Walker& w : walkers) {
        w.position += w.velocity * STEP;
        if (std::abs(w.position.x) > HALF_WIDTH) w.velocity.x = -w.velocity.x;
        if (std::abs(w.position.z) > halfLength) w.velocity.z = -w.velocity.z;
        if (local)
            w.transform->SetLocalPosition(w.position);
        else
            w.transform->SetPosition(w.position);
    }
}

Walker MakeWalker(std::mt19937& rng, Transform* t, float halfLength) {
    std::uniform_real_distribution<float> x(-HALF_WIDTH, HALF_WIDTH), z(-halfLength, halfLength);
    std::uniform_real_distribution<float> speed(1.0f, 3.0f), angle(0.0f, 6.2831853f);
    float a = angle(rng), s = speed(rng);
    return {t, {x(rng), 0, z(rng)}, {std::cos(a) * s, 0, std::sin(a) * s}};
}

void Report(benchmark::State& state, PhysicsWorld& world, long long contactsBefore) {
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["touching"] = static_cast<double>(world.ContactCount());
    state.counters["begun/step"] =
        benchmark::Counter(static_cast<double>(ContactCounter::contacts - contactsBefore) / 2,
                           benchmark::Counter::kAvgIterations);
}

// Arg 0: bodies spread over the whole field; arg 1: packed in a 14 × 10 m band where the armies meet.
void BM_TriggerStep(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    const float halfLength = state.range(1) ? 5.0f : HALF_LENGTH;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> radius(0.3f, 0.5f);
    std::vector<Walker> walkers;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("unit");
        AddBody(go, radius(rng));
        walkers.push_back(MakeWalker(rng, go->transform(), halfLength));
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    Walk(walkers, halfLength, false);
    world.Step();
    long long before = ContactCounter::contacts;
    for (auto _ : state) {
        Walk(walkers, halfLength, false);
        world.Step();
    }
    Report(state, world, before);
}
BENCHMARK(BM_TriggerStep)
    ->ArgNames({"bodies", "clash"})
    ->Args({60, 0})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMicrosecond);

// The battle's own tree: 30 slots (solid boxes) holding a squad each (a trigger box) with 10 units
// (trigger capsules) that wander inside the squad's area, over a solid ground box.
void BM_TriggerStepBattlefield(benchmark::State& state) {
    Engine engine;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> radius(0.3f, 0.5f);
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->size = {14, 0.2f, 32};
    ground->transform()->SetPosition({0, -0.1f, 0});
    std::vector<Walker> walkers;
    for (int slotIndex = 0; slotIndex < 30; ++slotIndex) {
        GameObject* slot = GameObject::Create("slot");
        slot->transform()->SetPosition({-4.8f + 2.4f * (slotIndex % 5), 0, -15 + 5.2f * (slotIndex / 5)});
        slot->AddComponent<BoxCollider>()->size = {2.2f, 0.1f, 2.2f};
        GameObject* squad = GameObject::Create("squad");
        squad->transform()->SetParent(slot->transform(), false);
        auto* trigger = squad->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 1, 2};
        for (int u = 0; u < 10; ++u) {
            GameObject* unit = GameObject::Create("unit");
            unit->transform()->SetParent(squad->transform(), false);
            AddBody(unit, radius(rng));
            Walker w = MakeWalker(rng, unit->transform(), 1.0f);
            w.position.x *= 1.0f / HALF_WIDTH; // within the squad's 2 m square
            walkers.push_back(w);
        }
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Step();
    long long before = ContactCounter::contacts;
    for (auto _ : state) {
        for (Walker& w : walkers) {
            w.position += w.velocity * STEP;
            if (std::abs(w.position.x) > 1) w.velocity.x = -w.velocity.x;
            if (std::abs(w.position.z) > 1) w.velocity.z = -w.velocity.z;
            w.transform->SetLocalPosition(w.position);
        }
        world.Step();
    }
    Report(state, world, before);
}
BENCHMARK(BM_TriggerStepBattlefield)->Unit(benchmark::kMicrosecond);

// The melee area strike (radius 0.75, at most 10) and the bomb (radius 1, at most 30) among 300 units.
void BM_OverlapSphere(benchmark::State& state) {
    Engine engine;
    std::mt19937 rng(12345);
    std::vector<Walker> walkers;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("unit");
        AddBody(go, 0.3f);
        walkers.push_back(MakeWalker(rng, go->transform(), 5.0f));
    }
    Walk(walkers, 5.0f, false);
    PhysicsWorld& world = PhysicsWorld::Current();
    const float r = state.range(0) / 100.0f;
    const size_t cap = static_cast<size_t>(state.range(1));
    std::uniform_real_distribution<float> x(-HALF_WIDTH, HALF_WIDTH), z(-5, 5);
    size_t found = 0, queries = 0;
    for (auto _ : state) {
        auto hits = world.OverlapSphere({x(rng), 0.8f, z(rng)}, r, 1u << UNIT_LAYER, cap);
        found += hits.size();
        ++queries;
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(queries ? queries : 1);
}
BENCHMARK(BM_OverlapSphere)
    ->ArgNames({"radius_cm", "cap"})
    ->Args({75, 10})
    ->Args({100, 30})
    ->Unit(benchmark::kMicrosecond);

// The drag's ray from a camera above and behind the field down to the ground, past 300 units.
void BM_Raycast(benchmark::State& state) {
    Engine engine;
    std::mt19937 rng(12345);
    std::vector<Walker> walkers;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("unit");
        AddBody(go, 0.3f);
        walkers.push_back(MakeWalker(rng, go->transform(), HALF_LENGTH));
    }
    Walk(walkers, HALF_LENGTH, false);
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<BoxCollider>()->size = {14, 0.2f, 32};
    PhysicsWorld& world = PhysicsWorld::Current();
    std::uniform_real_distribution<float> x(-HALF_WIDTH, HALF_WIDTH), z(-HALF_LENGTH, HALF_LENGTH);
    const glm::vec3 camera(0, 18, -24);
    for (auto _ : state) {
        glm::vec3 target(x(rng), 0, z(rng));
        auto hit = world.Raycast(Ray(camera, target - camera), 1000);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

} // namespace

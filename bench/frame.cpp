// What the engine layer itself costs per frame: component updates, routine resumes, Ref lookups.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace ostrel {
namespace {

// Times a frame step with many components, with many suspended routines and with nothing in the
// scene, and separately the resolving of handles to components. Each benchmark builds its own
// Engine before it creates objects, since GameObject::Create is handed no engine. The three frame
// benchmarks then drive that engine through a HeadlessRunner.
class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Component {}; // no hooks: never on the frame's lists

class Sleeper : public Component {
public:
    // Never finishes: each resume runs only to the next co_await, so a Sleeper costs one resume
    // per frame.
    Routine Loop() {
        for (;;)
            co_await NextFrame();
    }
};

void BM_ComponentUpdate(benchmark::State& state) {
    Engine engine;
    HeadlessRunner runner(engine);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("unit");
        go->AddComponent<Ticker>();
        go->AddComponent<Idle>();
    }
    // Untimed, so that first-frame work stays out of the measurement.
    runner.Step();
    for (auto _ : state)
        runner.Step();
    // Idle components are not counted: 300 objects carry 600 components but give 300 items per
    // step.
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = component updates");
}
BENCHMARK(BM_ComponentUpdate)->Arg(300)->Arg(3000);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    HeadlessRunner runner(engine);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* s = GameObject::Create("unit")->AddComponent<Sleeper>();
        // Sleeper has no hook that starts its loop, so it is started here.
        s->StartCoroutine(s->Loop());
    }
    runner.Step();
    for (auto _ : state)
        runner.Step();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = routine resumes");
}
BENCHMARK(BM_RoutineResume)->Arg(300)->Arg(3000);

void BM_RefDereference(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<Ticker>> refs;
    for (int i = 0; i < 1000; ++i)
        refs.push_back(GameObject::Create("unit")->AddComponent<Ticker>());
    for (auto _ : state) {
        int sum = 0;
        for (const auto& r : refs)
            if (Ticker* t = r.Get()) sum += t->ticks;
        // Nothing steps the engine, so sum stays 0; using it keeps the lookups from being
        // optimised away.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel("items = Ref lookups");
}
BENCHMARK(BM_RefDereference);

// The fixed cost of a step, a baseline for the per-item figures above.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    HeadlessRunner runner(engine);
    for (auto _ : state)
        runner.Step();
}
BENCHMARK(BM_EmptyFrame);

} // namespace
} // namespace ostrel

// Cost of the Tweens phase with 500 tweens running at once (the capacity the game reserves): one call
// of TweenEngine::Step with a 1/60 s step, the tweens looping forever so that every iteration does the
// same work. "Mixed" spreads the tweens over the kinds the game uses (per-axis world and local moves,
// scales, rotations, punches, plain values, and sequences of appended tweens); "PerAxisMoves" is the
// projectile case, world x, y and z tweens on the same objects.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenEngine.h"

namespace {

using namespace ostrel;

constexpr int RUNNING_TWEENS = 500;
constexpr float STEP = 1.0f / 60.0f;

void MakeMixed(std::vector<float>& values) {
    values.assign(RUNNING_TWEENS, 0);
    int made = 0;
    for (int i = 0; made < RUNNING_TWEENS; ++i) {
        Transform* t = GameObject::Create("Tweened")->transform();
        switch (i % 7) {
        case 0:
            Tween::MoveY(t, 5, 1).SetEase(Ease::OutCubic).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::LocalMoveX(t, 1, 0.8f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 2:
            Tween::Scale(t, 1.2f, 0.6f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
            break;
        case 3:
            Tween::LocalRotate(t, {0, 0, -360}, 2, RotateMode::Euler).SetRelative().SetLoops(-1);
            break;
        case 4:
            Tween::PunchScale(t, {1, 1, 1}, 0.25f).SetLoops(-1);
            break;
        case 5: {
            float* v = &values[static_cast<size_t>(made)];
            Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.3f).SetTarget(t).SetLoops(-1);
            break;
        }
        case 6:
            // A sequence of two tweens counts as two running tweens.
            Tween::Sequence()
                .Append(Tween::LocalRotate(t, {0, 0, 5}, 0.2f))
                .Append(Tween::LocalRotate(t, {0, 0, -5}, 0.2f))
                .SetLoops(-1);
            ++made;
            break;
        }
        ++made;
    }
}

void MakePerAxis() {
    for (int i = 0; i < RUNNING_TWEENS / 3 + 1; ++i) {
        Transform* t = GameObject::Create("Projectile")->transform();
        Tween::MoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1);
        Tween::MoveY(t, 2, 1).SetLoops(-1, LoopType::Yoyo);
        Tween::MoveZ(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1);
    }
}

void BM_TweenStepMixed(benchmark::State& state) {
    Engine engine;
    std::vector<float> values;
    MakeMixed(values);
    TweenEngine& tweens = engine.GetService<TweenEngine>();
    tweens.Step(STEP); // first step: start values read
    for (auto _ : state)
        tweens.Step(STEP);
    state.counters["tweens"] = tweens.ActiveCount();
    state.counters["per_tween_ns"] = benchmark::Counter(
        RUNNING_TWEENS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStepMixed)->Unit(benchmark::kMicrosecond);

void BM_TweenStepPerAxisMoves(benchmark::State& state) {
    Engine engine;
    MakePerAxis();
    TweenEngine& tweens = engine.GetService<TweenEngine>();
    tweens.Step(STEP);
    for (auto _ : state)
        tweens.Step(STEP);
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_TweenStepPerAxisMoves)->Unit(benchmark::kMicrosecond);

// The same mixed load seen from a whole headless frame (the engine's own frame work included).
void BM_FrameWithMixedTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values;
    MakeMixed(values);
    engine.Frame(STEP);
    for (auto _ : state)
        engine.Frame(STEP);
}
BENCHMARK(BM_FrameWithMixedTweens)->Unit(benchmark::kMicrosecond);

} // namespace

// What the play-through costs on the shipped content: one run of levels 0 to 50 on one core (wall time
// and game seconds simulated per wall second), and a sweep of 100 seeds over every core, as
// `ostrel simulate --runs 100` runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include <stdlib.h>

#include "app/SimulateCommand.h"
#include "app/SimulationRun.h"

namespace ostrel {
namespace {

std::filesystem::path ContentDir() {
    const char* dir = std::getenv("OSTREL_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(OSTREL_SOURCE_DIR) / "content";
}

void BM_PlayThroughToLevel51(benchmark::State& state) {
    SimulationOptions options;
    options.contentDir = ContentDir();
    options.toLevel = 51;
    options.seed = 1;
    SimulationOutcome outcome;
    double wall = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        outcome = SimulationRun::Run(options);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (outcome.exitCode == 2) state.SkipWithError(outcome.error.c_str());
    state.counters["wall_s"] = wall;
    state.counters["game_s"] = outcome.gameSeconds;
    state.counters["game_s_per_wall_s"] = wall > 0 ? outcome.gameSeconds / wall : 0;
    state.counters["battles"] = outcome.battles;
    state.counters["stalled"] = outcome.exitCode == 3 ? 1 : 0;
}
BENCHMARK(BM_PlayThroughToLevel51)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SweepOf100SeedsOnAllCores(benchmark::State& state) {
    // A folder of its own: two benchmarks at once on one machine must not share (and remove) it.
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-sweep-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder for the sweep");
        return;
    }
    std::filesystem::path out = pattern;
    SimulateRequest request;
    request.run.contentDir = ContentDir();
    request.run.toLevel = 51;
    request.run.seed = 1;
    request.runs = 100;
    request.quiet = true;
    request.outDir = out;
    request.program = OSTREL_BINARY;
    int code = 0;
    for (auto _ : state)
        code = SimulateCommand::Run(request);
    std::error_code ignored;
    std::filesystem::remove_all(out, ignored);
    if (code == 2) state.SkipWithError("the sweep was refused");
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.counters["stalls"] = code == 3 ? 1 : 0;
}
BENCHMARK(BM_SweepOf100SeedsOnAllCores)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace ostrel

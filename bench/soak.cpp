// A long soak in one process: play-throughs of the shipped content's levels 0 to 50, one after another (each
// on a fresh store, seeds 1, 2, ...), until 500 levels are won, with the resident memory read after each.
// It reports the memory after the first 20 levels, at the end and at its highest, and the growth between
// them; the growth after the first 20 levels should stay under 5 MB. Built with the sanitizers, the same
// run ends with LeakSanitizer's verdict. OSTREL_SOAK_LEVELS changes the number of levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/SimulationRun.h"

namespace ostrel {
namespace {

std::filesystem::path ContentDir() {
    const char* dir = std::getenv("OSTREL_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(OSTREL_SOURCE_DIR) / "content";
}

int SoakLevels() {
    const char* text = std::getenv("OSTREL_SOAK_LEVELS");
    int levels = text ? std::atoi(text) : 0;
    return levels > 0 ? levels : 500;
}

// The resident set of this process now, in MB (0 where /proc cannot tell).
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void BM_SoakOf500Levels(benchmark::State& state) {
    const int wanted = SoakLevels();
    int levels = 0, runs = 0, battles = 0;
    double at20 = 0, highest = 0, end = 0;
    for (auto _ : state) {
        // Levels 0 to 50 are the balanced ones: each run plays them on a store of its own, seeds 1, 2, ...
        for (unsigned seed = 1; levels < wanted; ++seed, ++runs) {
            SimulationOptions options;
            options.contentDir = ContentDir();
            options.toLevel = std::min(51, wanted - levels);
            options.seed = seed;
            SimulationOutcome outcome = SimulationRun::Run(options, [&](const SimulationTick& tick) {
                if (!tick.levelWon) return;
                ++levels;
                const double now = ResidentMb();
                highest = std::max(highest, now);
                if (levels == 20) at20 = now;
            });
            battles += outcome.battles;
            // A stalled run is a finding of its own (the balancing report's), not a soak.
            if (outcome.exitCode != 0) {
                state.SkipWithError(("a run did not reach its stop level: " + outcome.error).c_str());
                return;
            }
        }
        end = ResidentMb();
    }
    state.counters["levels"] = levels;
    state.counters["runs"] = runs;
    state.counters["battles"] = battles;
    state.counters["rss_after_20_levels_mb"] = at20;
    state.counters["rss_end_mb"] = end;
    state.counters["rss_highest_mb"] = highest;
    state.counters["growth_after_20_levels_mb"] = std::max(end, highest) - at20;
}
BENCHMARK(BM_SoakOf500Levels)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace ostrel

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/SimulationRun.h"

namespace ostrel {

/// What `ostrel simulate` was asked for.
struct SimulateRequest {
    /// The run (for a sweep: of its first seed).
    SimulationOptions run;
    /// Where the CSVs and the report go.
    std::filesystem::path outDir = ".";
    /// No progress and no table.
    bool quiet = false;
    /// Progress as machine lines ("@progress START LEVEL TO BATTLES SECONDS") for a sweep's parent.
    bool progressLines = false;
    /// Seeds run: seed … seed + runs − 1.
    int runs = 1;
    /// Processes of a sweep at once (0: the number of cores).
    int jobs = 0;
    /// The ostrel program a sweep starts (empty: this very program).
    std::filesystem::path program;
};

/// `ostrel simulate`: one play-through headless (progress on standard error, a table on standard output,
/// "SimulationData.csv" and the detail CSV in the output folder), or a sweep of seeds run as processes of
/// this same program with one combined progress bar, merged into the balance report at the end.
class SimulateCommand {
public:
    /// The highest stop level and number of runs accepted.
    static constexpr int MAX_LEVEL = 10000;
    static constexpr int MAX_RUNS = 100000;

    /// Runs the request; returns 0, 2 (refused) or 3 (a run stalled).
    static int Run(const SimulateRequest& request);
    /// Checks the request's numbers and folders; returns one line saying what is wrong, empty when fine.
    static std::string Check(const SimulateRequest& request);

private:
    static int Single(const SimulateRequest& request);
    static int Sweep(const SimulateRequest& request);
};

} // namespace ostrel

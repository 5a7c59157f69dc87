#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulationRecord.h"

namespace ostrel {

/// What one headless play-through runs on.
struct SimulationOptions {
    /// The content folder (else the one FindContentDir finds).
    std::optional<std::filesystem::path> contentDir;
    /// The development scene: the main scene plus the play-through component.
    std::string scene = "Ostrel_SimulationScene";
    /// The stored level at which the run stops (the component's StopAtRound).
    int toLevel = 51;
    /// Seed of the shared random source.
    unsigned seed = 12345;
    /// The data folder whose store the run starts from (a copy of it); none for a fresh store.
    std::optional<std::filesystem::path> dataDir;
    /// Play on `dataDir` itself instead of a copy.
    bool inPlace = false;
    /// Keep the engine's log on (standard error) during the run.
    bool log = false;
    /// Content patches applied in memory, in order (ContentPatch), before the run loads its scene.
    std::vector<std::filesystem::path> overrides;
};

/// How one play-through went.
struct SimulationOutcome {
    /// 0 reached the stop level, 2 refused (see `error`), 3 stalled (see `error`).
    int exitCode = 0;
    /// The refusal or the stall, in one line.
    std::string error;
    /// The levels won, then the level a stalled run stopped on.
    std::vector<SimulationRecord> records;
    /// The text of the play-through's own "SimulationData.csv" (empty for a refusal or a stall).
    std::string csv;
    int startLevel = 0;
    int battles = 0;
    double gameSeconds = 0;
};

/// Where a run stands, after every load and battle.
struct SimulationTick {
    int startLevel = 0;
    int level = 0;
    int toLevel = 0;
    int battles = 0;
    double gameSeconds = 0;
    bool levelWon = false; ///< this tick is the end of a won battle
};

/// One headless play-through of the development scene at the fixed 1/60 s step, flat out: the component
/// plays, this counts battles and game time, and ends a run that cannot go on. A run stalls when it
/// waits WAIT_LIMIT seconds of game time with no battle under way (an even level with no chest coming),
/// when one battle lasts BATTLE_LIMIT seconds, or after STALL_BATTLES battles without a level won.
class SimulationRun {
public:
    static constexpr double WAIT_LIMIT = 60;
    static constexpr double BATTLE_LIMIT = 900;
    static constexpr int STALL_BATTLES = 100;

    /// Runs the play-through; `onTick` hears every load and every battle's end.
    static SimulationOutcome Run(const SimulationOptions& options,
                                 const std::function<void(const SimulationTick&)>& onTick = {});
};

} // namespace ostrel

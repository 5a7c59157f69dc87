#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel {

/// One line of a play-through's detail CSV: a level as one seed's run played it.
struct SimulationRecord {
    unsigned seed = 0;     ///< the run's seed of the shared random source
    int level = 0;         ///< the stored level when the level's first battle was loaded
    int attempts = 0;      ///< battles lost on this level before the win (or before the stall)
    int unitsBought = 0;   ///< purchases made on this level, over all its battles
    double winSeconds = 0; ///< game time of the winning battle (0 for a stall)
    int survivors = 0;     ///< the player's living units at the end of the winning battle
    bool stalled = false;  ///< the run stopped on this level without winning it
    int timedBattles = 0;  ///< battles of this level decided at the battle time limit (by health left)
};

/// The detail CSV beside the play-through's own "SimulationData.csv": the same columns, plus the seed, the
/// winning battle's game time, its survivors and the outcome ("won"; "time" when the level was won but
/// one of its battles, won or lost, was decided at the battle time limit by the health left; or "stall"
/// for the level a stuck run stopped on). Semicolons, one line feed per line, no quoting, game time with two
/// decimals: one run's file is the same bytes on every machine.
class SimulationDetailCsv {
public:
    /// The header line, without its line feed.
    static constexpr const char* HEADER = "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome";
    /// The file name a run writes in its output folder.
    static constexpr const char* FILE_NAME = "SimulationDetail.csv";

    /// The whole file: the header and one line per record.
    static std::string Format(const std::vector<SimulationRecord>& records);
    /// Appends the records of `file` to `records`; returns why it cannot ("file: line N: what is wrong"),
    /// empty on success.
    static std::string Read(const std::filesystem::path& file, std::vector<SimulationRecord>& records);
    /// Parses the text of one file named `file` (for its messages).
    static std::string Parse(const std::string& text, const std::string& file,
                             std::vector<SimulationRecord>& records);
};

} // namespace ostrel

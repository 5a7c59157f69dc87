#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/SimulationRecord.h"

namespace ostrel {

/// One band of levels of the difficulty target: the share of battles the play-through should lose on its
/// levels (lost battles over battles fought) and the most attempts any level may take on any seed.
struct TargetBand {
    std::string name; ///< "" shows as "from-to"
    int from = 0, to = 0;
    double lostMin = 0, lostMax = 0;
    int maxAttempts = 0;
    std::string Label() const;
};

/// A level with most attempts of its own (a fixed army may be the hardest of its band).
struct TargetLevel {
    int level = 0;
    int maxAttempts = 0;
};

/// How one level of a sweep stands against its band.
struct LevelVerdict {
    int level = 0;
    const TargetBand* band = nullptr; ///< none: no band holds the level, nothing is judged
    int battles = 0;                  ///< every battle fought on the level, every seed together
    int lost = 0;
    int worstAttempts = 0; ///< the most attempts one seed took (a stall counts what it lost)
    int allowedAttempts = 0;
    int stalls = 0;
    double Share() const { return battles ? static_cast<double>(lost) / battles : 0; }
    bool ShareLow() const { return band && Share() < band->lostMin - 1e-9; }
    bool ShareHigh() const { return band && Share() > band->lostMax + 1e-9; }
    bool AttemptsOver() const { return band && worstAttempts > allowedAttempts; }
    /// "ok", else the misses: "share low", "share high", "attempts", "stall", joined by ", ".
    std::string Marks() const;
};

/// How one band of a sweep stands against the target.
struct BandVerdict {
    const TargetBand* band = nullptr;
    int levels = 0, battles = 0, lost = 0, stalls = 0;
    int worstLevel = -1, worstAttempts = 0; ///< the level whose seed went furthest over its limit
    int attemptMisses = 0;                  ///< levels over their most attempts
    double Share() const { return battles ? static_cast<double>(lost) / battles : 0; }
    bool ShareMet() const { return Share() >= band->lostMin - 1e-9 && Share() <= band->lostMax + 1e-9; }
    bool Met() const { return ShareMet() && attemptMisses == 0 && stalls == 0; }
};

/// The designer's difficulty target (content/balance/target.json) and the verdicts of a sweep against
/// it: {"bands": [{"name"?, "from", "to", "lostShare": [min, max], "maxAttempts"}], "levels"?: [{"level",
/// "maxAttempts", "why"?}], "comment"?}.
class BalanceTarget {
public:
    /// Where the shipped target lives, under the content folder.
    static constexpr const char* CONTENT_PATH = "balance/target.json";

    std::vector<TargetBand> bands;
    std::vector<TargetLevel> levels;

    /// Reads `file`; returns why it cannot ("file: /json/pointer: what is wrong"), empty on success.
    static std::string Read(const std::filesystem::path& file, BalanceTarget& target);
    /// Parses the text of one file named `file`.
    static std::string Parse(const std::string& text, const std::string& file, BalanceTarget& target);

    /// The band that holds `level`, or none.
    const TargetBand* BandOf(int level) const;
    /// The most attempts `level` may take: its own, else its band's (-1 without a band).
    int AllowedAttempts(int level) const;

    /// Every level the records name, in order, against its band.
    std::vector<LevelVerdict> JudgeLevels(const std::vector<SimulationRecord>& records) const;
    /// Every band, in order, over the level verdicts.
    std::vector<BandVerdict> JudgeBands(const std::vector<LevelVerdict>& levels) const;
    /// The band table and the level table in Markdown, with one closing line: "Target met." or the
    /// number of misses.
    std::string Markdown(const std::vector<SimulationRecord>& records) const;
};

} // namespace ostrel

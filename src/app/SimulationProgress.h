#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace ostrel {

/// Where a play-through (or a sweep of them) stands, for the progress display.
struct SimulationStatus {
    double fraction = 0;    ///< of the whole job, 0 to 1
    std::string reached;    ///< "level 12 of 51", or "37 of 100 runs"
    int battles = 0;        ///< battles fought so far
    double gameSeconds = 0; ///< game time simulated so far
};

/// The progress display on standard error: on a terminal one bar redrawn in place, elsewhere (a log, a
/// pipe, a batch job's output file) one line each time `Show` is asked for a new line; nothing when quiet.
class SimulationProgress {
public:
    /// `stream` is where it writes (standard error); the terminal test is made on it.
    SimulationProgress(std::FILE* stream, bool quiet);

    /// Shows `status`; off a terminal only when `newLine` (a level or a run completed).
    void Show(const SimulationStatus& status, bool newLine);
    /// Ends the bar's line on a terminal.
    void Finish();
    /// Wall time since the display was made.
    double WallSeconds() const;

    /// The text of one display line: bar, reached, battles, game time, wall time and time left.
    static std::string Line(const SimulationStatus& status, double wallSeconds);

private:
    std::FILE* _stream;
    bool _quiet;
    bool _terminal;
    bool _drawn = false;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _lastDraw;
};

} // namespace ostrel

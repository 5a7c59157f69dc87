/*
 * Formats and draws a progress line with an estimate of the time left. The constructor takes the
 * start time and tests once whether the stream is a terminal; Show then redraws one line in place
 * or prints whole lines. _drawn ties Show to Finish by marking a bar whose line is still open.
 */
#include "app/SimulationProgress.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace ostrel {

namespace {

std::string Duration(double seconds) {
    char text[32];
    if (seconds < 60)
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    else if (seconds < 3600)
        std::snprintf(text, sizeof text, "%dm%02ds", static_cast<int>(seconds) / 60,
                      static_cast<int>(seconds) % 60);
    else
        std::snprintf(text, sizeof text, "%dh%02dm", static_cast<int>(seconds) / 3600,
                      static_cast<int>(seconds) / 60 % 60);
    return text;
}

} // namespace

SimulationProgress::SimulationProgress(std::FILE* stream, bool quiet)
    : _stream(stream), _quiet(quiet), _terminal(isatty(fileno(stream)) != 0),
      _start(std::chrono::steady_clock::now()), _lastDraw(_start) {}

double SimulationProgress::WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

std::string SimulationProgress::Line(const SimulationStatus& status, double wallSeconds) {
    constexpr int WIDTH = 24;
    double fraction = std::clamp(status.fraction, 0.0, 1.0);
    int filled = static_cast<int>(std::floor(fraction * WIDTH));
    std::string bar = "[" + std::string(filled, '#') + std::string(WIDTH - filled, '-') + "]";
    char percent[16];
    std::snprintf(percent, sizeof percent, "%3.0f%%", fraction * 100);
    // Assumes the rest goes at the pace so far: 30 s at 0.25 gives 30 / 0.25 * 0.75 = 90 s. At 0
    // there is no pace to go by.
    std::string left = fraction > 0 && fraction < 1 ? Duration(wallSeconds / fraction * (1 - fraction)) : "-";
    return bar + " " + percent + " " + status.reached + ", " + std::to_string(status.battles) + " battles, " +
           Duration(status.gameSeconds) + " game time, " + Duration(wallSeconds) + " wall, " + left + " left";
}

void SimulationProgress::Show(const SimulationStatus& status, bool newLine) {
    if (_quiet) return;
    if (!_terminal) {
        if (newLine) std::fprintf(_stream, "%s\n", Line(status, WallSeconds()).c_str());
        return;
    }
    // A terminal is redrawn at most ten times a second, and at every completed step.
    auto now = std::chrono::steady_clock::now();
    // _drawn lets the first call through, however soon it follows the constructor.
    if (!newLine && _drawn && now - _lastDraw < std::chrono::milliseconds(100)) return;
    _lastDraw = now;
    _drawn = true;
    // The escape code clears what a longer earlier line would leave behind.
    std::fprintf(_stream, "\r%s\033[K", Line(status, WallSeconds()).c_str());
    std::fflush(_stream);
}

void SimulationProgress::Finish() {
    if (_quiet || !_terminal || !_drawn) return;
    std::fprintf(_stream, "\n");
    // Makes a second call do nothing until Show draws again.
    _drawn = false;
}

} // namespace ostrel

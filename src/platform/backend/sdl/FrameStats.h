#pragma once
#include <string>
#include <vector>

namespace ostrel {

/// Frame times of a run, split into logic (input, game code, engine services) and rendering (drawing
/// and showing the frame), for the window's benchmark mode.
class FrameStats {
public:
    /// The mean and the 99th percentile of a set of durations, in seconds.
    struct Summary {
        double mean = 0; ///< the average
        double p99 = 0;  ///< 99 % of the frames took this long or less
    };

    /// Adds one frame's durations in seconds.
    void Add(double logicSeconds, double renderSeconds);
    /// Frames added.
    size_t count() const { return _logic.size(); }
    /// Input, game code and engine services.
    Summary logic() const { return Summarize(_logic); }
    /// Drawing and showing the frame.
    Summary render() const { return Summarize(_render); }
    /// Both together, frame by frame.
    Summary total() const;

    /// Mean and nearest-rank 99th percentile (the smallest value at or above 99 % of the samples).
    static Summary Summarize(std::vector<double> samples);
    /// Three lines: logic, render and the whole frame, in milliseconds.
    std::string Report() const;

private:
    std::vector<double> _logic;
    std::vector<double> _render;
};

} // namespace ostrel

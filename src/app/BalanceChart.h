#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceReport.h"

namespace ostrel {

/// The balance chart, drawn with cairo (loaded when first drawn, see CairoLibrary): attempts per level
/// as the median line over the 10–90 % band on the left axis, the mean units bought per level on a second
/// axis at the right.
class BalanceChart {
public:
    /// Size of the picture in pixels (PNG) or points (SVG).
    static constexpr int WIDTH = 1200;
    static constexpr int HEIGHT = 600;

    /// Writes the chart as `base`.png and `base`.svg; returns why it could not, empty on success.
    static std::string Write(const std::vector<LevelSummary>& levels, const std::filesystem::path& base);
};

} // namespace ostrel

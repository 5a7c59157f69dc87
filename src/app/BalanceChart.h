#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/BalanceTarget.h"

namespace ostrel {

/// The balance chart, drawn with cairo (loaded when first drawn, see CairoLibrary): attempts per level
/// as the median line over the 10–90 % band on the left axis, the mean units bought per level on a second
/// axis at the right; with a difficulty target, each band's share of battles lost drawn behind them as
/// the mean attempts it means (a share s of battles lost is s / (1 - s) lost battles per win), and its
/// most attempts as a dotted line.
class BalanceChart {
public:
    /// Size of the picture in pixels (PNG) or points (SVG).
    static constexpr int WIDTH = 1200;
    static constexpr int HEIGHT = 600;

    /// Writes the chart as `base`.png and `base`.svg; returns why it could not, empty on success.
    static std::string Write(const std::vector<LevelSummary>& levels, const std::filesystem::path& base,
                             const BalanceTarget* target = nullptr);
};

} // namespace ostrel

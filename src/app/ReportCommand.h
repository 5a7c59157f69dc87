#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

/// `ostrel report FILES… --out DIR`: merges the detail CSVs of any number of play-through runs (made on
/// this machine or on many) into the balance summary, the Markdown table and the chart.
class ReportCommand {
public:
    /// Reads every file, writes BalanceSummary.csv, BalanceReport.md, BalanceChart.png and BalanceChart.svg
    /// into `outDir` (made when missing) and prints the table. With a difficulty target (`target`, else
    /// the content folder's balance/target.json when there is one; `contentDir` as FindContentDir takes
    /// it) the report and the printout add each band and each level against it, and the chart draws the
    /// bands. Returns 0, or 2 with one line on standard error when a file cannot be read or merged, the
    /// target is wrong or the folder cannot be written.
    static int Run(const std::vector<std::filesystem::path>& files, const std::filesystem::path& outDir,
                   bool quiet, const std::optional<std::filesystem::path>& target = {},
                   const std::optional<std::filesystem::path>& contentDir = {});
};

} // namespace ostrel

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel {

/// `ostrel report FILES… --out DIR`: merges the detail CSVs of any number of play-through runs (made on
/// this machine or on many) into the balance summary, the Markdown table and the chart.
class ReportCommand {
public:
    /// Reads every file, writes BalanceSummary.csv, BalanceReport.md, BalanceChart.png and BalanceChart.svg
    /// into `outDir` (made when missing) and prints the table. Returns 0, or 2 with one line on standard
    /// error when a file cannot be read or merged or the folder cannot be written.
    static int Run(const std::vector<std::filesystem::path>& files, const std::filesystem::path& outDir,
                   bool quiet);
};

} // namespace ostrel

#pragma once
#include <string>
#include <vector>

#include "app/SimulationRecord.h"

namespace ostrel {

/// How one level went over every run that reached it.
struct LevelSummary {
    int level = 0;
    int runs = 0;               ///< runs that won or stalled on this level
    int stalls = 0;             ///< runs that stopped on this level without winning it
    double medianAttempts = 0;  ///< over the won runs; the mean of the two middle values for an even count
    int p10Attempts = 0;        ///< nearest-rank 10th percentile over the won runs
    int p90Attempts = 0;        ///< nearest-rank 90th percentile over the won runs
    int maxAttempts = 0;        ///< over the won runs
    double meanUnitsBought = 0; ///< over the won runs
};

/// The merge of any number of play-through runs: per level the spread of attempts, the purchases and the
/// stalls, as a summary CSV and a Markdown table.
class BalanceReport {
public:
    /// File names written in the report's folder.
    static constexpr const char* SUMMARY_FILE = "BalanceSummary.csv";
    static constexpr const char* MARKDOWN_FILE = "BalanceReport.md";
    static constexpr const char* CHART_BASE = "BalanceChart";

    /// Refuses a second record of one seed and level (a run merged twice): returns why, empty when none.
    static std::string CheckDuplicates(const std::vector<SimulationRecord>& records);
    /// One summary per level that any record names, in level order.
    static std::vector<LevelSummary> Summarise(const std::vector<SimulationRecord>& records);
    /// "Level;Runs;MedianAttempts;P10Attempts;P90Attempts;MaxAttempts;MeanUnitsBought;Stalls" and one line
    /// per level.
    static std::string SummaryCsv(const std::vector<LevelSummary>& levels);
    /// A Markdown table of the levels, then one line of totals over the runs.
    static std::string MarkdownTable(const std::vector<LevelSummary>& levels,
                                     const std::vector<SimulationRecord>& records);

    /// The median of `values` (0 for none).
    static double Median(std::vector<int> values);
    /// The nearest-rank percentile `p` (0 < p <= 1) of `values`: the smallest value with at least p of them
    /// at or below it (0 for none).
    static int Percentile(std::vector<int> values, double p);
};

} // namespace ostrel

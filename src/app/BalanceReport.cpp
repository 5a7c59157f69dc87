/*
 * Turns the records of many runs into figures per level and formats them as text. Summarise groups
 * the records by level and uses Median and Percentile for the spread; the two formatters then
 * print its result. MarkdownTable also needs the raw records, because how far each seed came
 * cannot be recovered from the summaries. Nothing is stored between calls. Summarise would count a
 * repeated record twice, so CheckDuplicates has to be called separately beforehand.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace ostrel {

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

std::string BalanceReport::CheckDuplicates(const std::vector<SimulationRecord>& records) {
    // The key is seed and level together, since one seed properly has many levels. The first
    // repeat in record order is the one reported.
    std::set<std::pair<unsigned, int>> seen;
    for (const SimulationRecord& r : records)
        if (!seen.insert({r.seed, r.level}).second)
            return "seed " + std::to_string(r.seed) + " has level " + std::to_string(r.level) +
                   " twice: the same run is named twice";
    return {};
}

double BalanceReport::Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    // Dividing by 2.0 keeps the half: {1, 2} gives 1.5. The vector is a copy, so sorting leaves
    // the caller's order alone.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int BalanceReport::Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank is counted with a small margin so 0.9 × 10 reads as 9, not as 9.000000000000002.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()) - 1e-9));
    // The rank counts from 1. For five values, 0.1 gives rank 1 and 0.9 gives ceil(4.5) = 5, the
    // largest. The clamp keeps the index below inside the vector.
    rank = std::clamp<size_t>(rank, 1, values.size());
    return values[rank - 1];
}

std::vector<LevelSummary> BalanceReport::Summarise(const std::vector<SimulationRecord>& records) {
    struct Gathered {
        std::vector<int> attempts;
        long unitsBought = 0;
        int stalls = 0;
    };
    // The ordered map is what puts the summaries in ascending level order, which the chart relies
    // on.
    std::map<int, Gathered> byLevel;
    for (const SimulationRecord& r : records) {
        // The entry is made before the stall test, so a level that nobody won still gets a
        // summary, with zeros for its attempts and purchases.
        Gathered& g = byLevel[r.level];
        if (r.stalled) {
            ++g.stalls;
            continue;
        }
        g.attempts.push_back(r.attempts);
        g.unitsBought += r.unitsBought;
    }
    std::vector<LevelSummary> levels;
    for (const auto& [level, g] : byLevel) {
        LevelSummary s;
        s.level = level;
        s.stalls = g.stalls;
        // Eight wins and two stalls count as ten runs, while the attempt figures and the mean
        // purchases cover the eight wins alone.
        s.runs = static_cast<int>(g.attempts.size()) + g.stalls;
        s.medianAttempts = Median(g.attempts);
        s.p10Attempts = Percentile(g.attempts, 0.1);
        s.p90Attempts = Percentile(g.attempts, 0.9);
        s.maxAttempts = g.attempts.empty() ? 0 : *std::max_element(g.attempts.begin(), g.attempts.end());
        s.meanUnitsBought = g.attempts.empty() ? 0 : static_cast<double>(g.unitsBought) / g.attempts.size();
        levels.push_back(s);
    }
    return levels;
}

std::string BalanceReport::SummaryCsv(const std::vector<LevelSummary>& levels) {
    std::string text =
        "Level;Runs;MedianAttempts;P10Attempts;P90Attempts;MaxAttempts;MeanUnitsBought;Stalls\n";
    for (const LevelSummary& s : levels)
        text += std::to_string(s.level) + ";" + std::to_string(s.runs) + ";" + Fixed(s.medianAttempts, 1) +
                ";" + std::to_string(s.p10Attempts) + ";" + std::to_string(s.p90Attempts) + ";" +
                std::to_string(s.maxAttempts) + ";" + Fixed(s.meanUnitsBought, 2) + ";" +
                std::to_string(s.stalls) + "\n";
    return text;
}

std::string BalanceReport::MarkdownTable(const std::vector<LevelSummary>& levels,
                                         const std::vector<SimulationRecord>& records) {
    std::string text =
        "| Level | Runs | Median attempts | P90 attempts | Max attempts | Mean units bought | Stalls |\n"
        "|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelSummary& s : levels)
        text += "| " + std::to_string(s.level) + " | " + std::to_string(s.runs) + " | " +
                Fixed(s.medianAttempts, 1) + " | " + std::to_string(s.p90Attempts) + " | " +
                std::to_string(s.maxAttempts) + " | " + Fixed(s.meanUnitsBought, 2) + " | " +
                std::to_string(s.stalls) + " |\n";
    std::map<unsigned, int> reached; // per seed: one past the highest level won
    int stalls = 0;
    for (const SimulationRecord& r : records) {
        // Looking up the seed creates it at 0, so a run with nothing but a stall still counts as a
        // run. A stall does not raise the value: wins on levels 0 to 2 and a stall on 3 leave it
        // at 3.
        int& top = reached[r.seed];
        if (r.stalled)
            ++stalls;
        else
            top = std::max(top, r.level + 1);
    }
    // The first run sets both ends, because a minimum starting at 0 would stay there. With no
    // records the line reads 0 to 0.
    int lowest = 0, highest = 0;
    bool first = true;
    for (const auto& [seed, top] : reached) {
        lowest = first ? top : std::min(lowest, top);
        highest = first ? top : std::max(highest, top);
        first = false;
    }
    text += "\n" + std::to_string(reached.size()) + (reached.size() == 1 ? " run" : " runs") + ", " +
            std::to_string(stalls) + (stalls == 1 ? " stall" : " stalls") +
            "; level reached: " + std::to_string(lowest) + " to " + std::to_string(highest) + "\n";
    return text;
}

} // namespace ostrel

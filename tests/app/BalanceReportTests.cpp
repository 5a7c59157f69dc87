// The balance report on small hand-made detail CSVs: the statistics, the merge of several runs and the
// refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/ReportCommand.h"
#include "app/SimulationRecord.h"
#include "platform/device/TempFolder.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Checks the path from detail CSV text to records, from records to per-level summaries, and from
// those to the CSV and Markdown tables, ending with the command that does it all on files. The
// parsing helper expects success unless the caller passes an error string, in which case the
// message is handed over and judging it is the caller's job. Seed and level together identify a
// row, so merging runs needs a separate duplicate check after parsing.
std::vector<SimulationRecord> Parse(const std::string& text, std::string* error = nullptr) {
    std::vector<SimulationRecord> records;
    std::string e = SimulationDetailCsv::Parse(text, "runs.csv", records);
    if (error)
        *error = e;
    else
        EXPECT_EQ(e, "");
    return records;
}

// The expected percentiles are the value at rank ceil(p * n) of the sorted list, never a value in
// between. For the eleven values 0 to 10, p = 0.1 gives rank 2, value 1, and p = 0.9 gives rank
// 10, value 9.
TEST(BalanceReportTest, MedianAndNearestRankPercentiles) {
    struct Case {
        std::vector<int> values;
        double median;
        int p10, p90;
    };
    // An empty list yields 0 throughout, and an even count takes the mean of the middle two, so
    // {1, 0} has median 0.5. Several lists are unsorted because callers need not sort first. The
    // two lists of ten sit on a rank boundary: rank 9 is 0 in one and 1 in the other.
    for (const Case& c : std::vector<Case>{{{}, 0, 0, 0},
                                           {{3}, 3, 3, 3},
                                           {{1, 0}, 0.5, 0, 1},
                                           {{4, 0, 2}, 2, 0, 4},
                                           {{0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 0, 0, 0},
                                           {{0, 0, 0, 0, 0, 0, 0, 0, 1, 7}, 0, 0, 1},
                                           {{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 10}, 5, 1, 9}}) {
        EXPECT_DOUBLE_EQ(BalanceReport::Median(c.values), c.median) << ::testing::PrintToString(c.values);
        EXPECT_EQ(BalanceReport::Percentile(c.values, 0.1), c.p10) << ::testing::PrintToString(c.values);
        EXPECT_EQ(BalanceReport::Percentile(c.values, 0.9), c.p90) << ::testing::PrintToString(c.values);
    }
}

// A stalled run counts in Runs and Stalls but stays out of the attempt and purchase figures. On
// level 1 seed 2 stalls, so the attempts are {2, 0} with median 1.0, and the mean purchase is (9 +
// 5) / 2 = 7.00; with the stall included it would be 5.67.
TEST(BalanceReportTest, SummarisesEveryLevelOverTheRunsAndCountsStalls) {
    std::vector<SimulationRecord> records =
        Parse("Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n"
              "1;0;0;5;4.50;3;won\n"
              "1;1;2;9;10.00;1;won\n"
              "2;0;1;6;3.25;2;won\n"
              "2;1;4;3;0.00;0;stall\n"
              "3;0;0;4;5.00;4;won\n"
              "3;1;0;5;7.75;2;won\n");
    std::vector<LevelSummary> levels = BalanceReport::Summarise(records);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(BalanceReport::SummaryCsv(levels),
              "Level;Runs;MedianAttempts;P10Attempts;P90Attempts;MaxAttempts;MeanUnitsBought;Stalls\n"
              "0;3;0.0;0;1;1;5.00;0\n"
              "1;3;1.0;0;2;2;7.00;1\n");
    // The level reached is one past the last level won: seed 2 won level 0 and stalled on 1, so it
    // reached 1, while seeds 1 and 3 won level 1 and reached 2.
    EXPECT_EQ(
        BalanceReport::MarkdownTable(levels, records),
        "| Level | Runs | Median attempts | P90 attempts | Max attempts | Mean units bought | Stalls |\n"
        "|---:|---:|---:|---:|---:|---:|---:|\n"
        "| 0 | 3 | 0.0 | 1 | 1 | 5.00 | 0 |\n"
        "| 1 | 3 | 1.0 | 2 | 2 | 7.00 | 1 |\n"
        "\n3 runs, 1 stall; level reached: 1 to 2\n");
}

TEST(BalanceReportTest, TheDetailCsvReadsBackWhatItWrites) {
    // The last value marks a stall, which is written as the outcome "stall" with a win time of
    // 0.00.
    std::vector<SimulationRecord> records = {{7, 0, 0, 5, 4.5, 3, false}, {7, 1, 3, 12, 0, 0, true}};
    std::string text = SimulationDetailCsv::Format(records);
    EXPECT_EQ(text, "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n"
                    "7;0;0;5;4.50;3;won\n"
                    "7;1;3;12;0.00;0;stall\n");
    // Texts are compared rather than records, because win times are written with two decimals and
    // a finer time would not come back exactly.
    EXPECT_EQ(SimulationDetailCsv::Format(Parse(text)), text);
}

// A level one of whose battles was decided at the battle time limit reads back as won, and is marked.
TEST(BalanceReportTest, ALevelDecidedAtTheTimeLimitIsMarkedAndReadsBack) {
    // Fields left unset show up as 0 in the row expected below.
    SimulationRecord timed;
    timed.seed = 3;
    timed.level = 12;
    timed.winSeconds = 180;
    timed.timedBattles = 2;
    const std::string text = SimulationDetailCsv::Format({timed});
    // The search text ends in a newline, so it also pins "time" as the last field of the row.
    EXPECT_NE(text.find("3;12;0;0;180.00;0;time\n"), std::string::npos) << text;
    std::string error;
    std::vector<SimulationRecord> records = Parse(text, &error);
    ASSERT_EQ(records.size(), 1u) << error;
    EXPECT_FALSE(records[0].stalled);
    // The row carries only the mark, not the number of such battles, so the 2 written above cannot
    // be expected back.
    EXPECT_GT(records[0].timedBattles, 0);
}

TEST(BalanceReportTest, RefusesWhatIsNotADetailCsv) {
    struct Case {
        std::string text, error;
    };
    const std::string header = "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n";
    for (const Case& c : std::vector<Case>{
             {"Level;Attempts;UnitsBought\n0;0;5\n", "runs.csv: line 1: expected the header"},
             {header + "1;0;0;5;4.50;3\n", "runs.csv: line 2: expected 7 fields, found 6"},
             {header + "1;0;0;5;4.50;3;won\n1;-1;0;5;4.50;3;won\n",
              "runs.csv: line 3: the level \"-1\" is not a level"},
             {header + "1;0;x;5;4.50;3;won\n", "runs.csv: line 2: the attempts \"x\" are not a count"},
             {header + "1;0;0;5;4.50;3;lost\n",
              "runs.csv: line 2: the outcome \"lost\" is none of won, time and stall"},
         }) {
        std::string error;
        std::vector<SimulationRecord> records = Parse(c.text, &error);
        // Only the start of the message is compared, which leaves room for further detail after
        // it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // One case has a good row before the bad one; that row must be dropped too, so a caller
        // never works on half a file.
        EXPECT_TRUE(records.empty()) << "nothing of a bad file is kept";
    }
    // Parsing accepts the repeated pair, and only the separate check finds it. The rows differ in
    // attempts, which does not matter: seed and level alone make a duplicate.
    std::vector<SimulationRecord> twice = Parse(header + "4;0;0;5;4.50;3;won\n4;0;1;5;4.50;3;won\n");
    EXPECT_EQ(BalanceReport::CheckDuplicates(twice), "seed 4 has level 0 twice: the same run is named twice");
}

TEST(BalanceReportTest, TheReportCommandMergesFilesIntoTablesAndAChart) {
    TempFolder folder("ostrel-report-");
    const fs::path& dir = folder.path();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the command reads it.
    std::ofstream(dir / "a.csv")
        << "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n1;0;0;5;4.50;3;won\n"
           "1;1;1;5;4.50;3;won\n";
    std::ofstream(dir / "b.csv")
        << "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n2;0;2;7;4.50;3;won\n"
           "2;1;0;5;4.50;3;won\n";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = ReportCommand::Run({dir / "a.csv", dir / "b.csv"}, dir / "out", false);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0) << err;
    // Level 0 combines one row from each file: attempts 0 and 2 give median 1.0 and P90 2, and
    // purchases 5 and 7 give the mean 6.00.
    EXPECT_NE(out.find("| 0 | 2 | 1.0 | 2 | 2 | 6.00 | 0 |"), std::string::npos) << out;
    // The size check catches missing or nearly empty output; it does not compare what the files
    // contain.
    for (const char* name :
         {"BalanceSummary.csv", "BalanceReport.md", "BalanceChart.png", "BalanceChart.svg"})
        EXPECT_GT(fs::file_size(dir / "out" / name), 100u) << name;

    // Fetching the captured text ended the earlier capture, so a new one has to start before each
    // further run. Refused input gives exit code 2, as opposed to 0 for success.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportCommand::Run({dir / "a.csv", dir / "a.csv"}, dir / "out", true), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ostrel report: seed 1 has level 0 twice: the same run is named twice\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportCommand::Run({dir / "missing.csv"}, dir / "out", true), 2);
    // The reason after the path is the operating system's wording for a missing file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ostrel report: " + (dir / "missing.csv").string() +
                                                          ": cannot be read: No such file or directory\n");
}

} // namespace
} // namespace ostrel

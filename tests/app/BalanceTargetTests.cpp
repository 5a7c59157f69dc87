// The difficulty target against a small hand-made sweep: each level's marks, each band's verdict, the
// report's section, and the refusals of a wrong target file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BalanceTarget.h"
#include "app/ReportCommand.h"
#include "app/SimulationRecord.h"
#include "platform/device/TempFolder.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Holds a small sweep of simulated runs against a difficulty target, first level by level, then
// band by band, and finally through the report command and its Markdown file. A target lists bands
// of levels, both ends included, with a permitted range for the share of lost battles and a limit
// on attempts, which a single level may override. Band verdicts are computed from the level
// verdicts, so levels have to be judged first. The last test covers target files that must be
// refused.
constexpr const char* TARGET = R"({
  "bands": [
    {"name": "start", "from": 0, "to": 1, "lostShare": [0, 0], "maxAttempts": 0},
    {"from": 2, "to": 4, "lostShare": [0.1, 0.3], "maxAttempts": 2}
  ],
  "levels": [{"level": 4, "maxAttempts": 5, "why": "a fixed army"}]
})";

// Four seeds over levels 0-5. Level 2 loses 1 of 5 battles (20 %), level 3 none (share low), level 4
// 4 of 8 (share high; seed 3's three attempts are over the band's 2 but within the level's own 5), level
// 5 has no band. The band of levels 2-4 loses 5 of 17 battles: 29.4 %, within 10-30 %.
constexpr const char* SWEEP = "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n"
                              "1;0;0;1;4.00;1;won\n1;1;0;1;4.00;1;won\n1;2;1;1;4.00;1;won\n"
                              "1;3;0;1;4.00;1;won\n1;4;0;1;4.00;1;won\n1;5;3;1;4.00;1;won\n"
                              "2;0;0;1;4.00;1;won\n2;1;0;1;4.00;1;won\n2;2;0;1;4.00;1;won\n"
                              "2;3;0;1;4.00;1;won\n2;4;1;1;4.00;1;won\n"
                              "3;0;0;1;4.00;1;won\n3;1;0;1;4.00;1;won\n3;2;0;1;4.00;1;won\n"
                              "3;3;0;1;4.00;1;won\n3;4;3;1;4.00;1;won\n"
                              "4;0;0;1;4.00;1;won\n4;1;0;1;4.00;1;won\n4;2;0;1;4.00;1;won\n"
                              "4;3;0;1;4.00;1;won\n4;4;0;1;4.00;1;won\n";

// Parses target and sweep together so that a test starts with both ready. The checks are EXPECT
// because a fatal ASSERT cannot be used in a constructor.
struct Sweep {
    BalanceTarget target;
    std::vector<SimulationRecord> records;
    Sweep(const std::string& sweep = SWEEP) {
        EXPECT_EQ(BalanceTarget::Parse(TARGET, "target.json", target), "");
        EXPECT_EQ(SimulationDetailCsv::Parse(sweep, "runs.csv", records), "");
    }
};

// A level's battles are its wins plus its failed attempts. Level 4 has four wins and 0 + 1 + 3 + 0
// failures, hence 8 battles with 4 lost, a share of 50 % against at most 30 %.
TEST(BalanceTargetTest, EachLevelIsMarkedAgainstItsBand) {
    Sweep s;
    struct Row {
        int level;
        int battles, lost, worst, allowed;
        std::string marks;
    };
    // Level 5 lies in no band: its battles are still counted, but the allowed attempts are -1 and
    // it gets no mark. Level 3 is marked although nobody lost there, because its band asks for at
    // least 10 % losses.
    const std::vector<Row> expected = {{0, 4, 0, 0, 0, "ok"},         {1, 4, 0, 0, 0, "ok"},
                                       {2, 5, 1, 1, 2, "ok"},         {3, 4, 0, 0, 2, "share low"},
                                       {4, 8, 4, 3, 5, "share high"}, {5, 4, 3, 3, -1, ""}};
    std::vector<LevelVerdict> levels = s.target.JudgeLevels(s.records);
    // Stops here on a wrong count, since the loop indexes the expected rows by the same position.
    ASSERT_EQ(levels.size(), expected.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(expected[i].level);
        EXPECT_EQ(levels[i].level, expected[i].level);
        EXPECT_EQ(levels[i].battles, expected[i].battles);
        EXPECT_EQ(levels[i].lost, expected[i].lost);
        EXPECT_EQ(levels[i].worstAttempts, expected[i].worst);
        EXPECT_EQ(levels[i].allowedAttempts, expected[i].allowed);
        EXPECT_EQ(levels[i].Marks(), expected[i].marks);
    }
}

// A band's share pools the battles of its levels: (1 + 0 + 4) / (5 + 4 + 8) = 5/17. The unchanged
// sweep therefore meets the second band, even though level 3 alone is too low and level 4 too
// high.
TEST(BalanceTargetTest, ABandIsMetByItsShareItsLevelsAttemptsAndNoStall) {
    struct Case {
        const char* what;
        std::string extra; // lines added to the sweep
        bool startMet, secondMet;
        double secondShare;
        int secondOver;
    } cases[] = {
        {"as swept", "", true, true, 5.0 / 17, 0},
        {"a loss in the first band", "5;1;1;1;4.00;1;won\n", false, true, 5.0 / 17, 0},
        // Level 3 at 3 attempts is over the band's 2 (and the band's share goes over too).
        {"a level over its attempts", "5;3;3;1;4.00;1;won\n", true, false, 8.0 / 21, 1},
        {"a stall", "5;3;0;1;0.00;0;stall\n", true, false, 5.0 / 17, 0},
    };
    // Each extra row belongs to a new seed 5, so it never repeats a seed and level of the sweep.
    // The loss on level 1 breaks the first band, whose permitted share is exactly 0. The stalled
    // row adds neither a battle nor a loss, so the share stays 5/17 and the band fails through the
    // stall alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sweep s(std::string(SWEEP) + c.extra);
        std::vector<BandVerdict> bands = s.target.JudgeBands(s.target.JudgeLevels(s.records));
        ASSERT_EQ(bands.size(), 2u);
        EXPECT_EQ(bands[0].Met(), c.startMet);
        EXPECT_EQ(bands[1].Met(), c.secondMet);
        EXPECT_DOUBLE_EQ(bands[1].Share(), c.secondShare);
        // Counts levels over their own limit. Level 4's worst of 3 does not count, as its override
        // allows 5.
        EXPECT_EQ(bands[1].attemptMisses, c.secondOver);
    }
}

TEST(BalanceTargetTest, TheReportHoldsTheSweepAgainstTheTarget) {
    TempFolder dir;
    // A folder constructed without a prefix has to be made explicitly; an empty string means it
    // worked.
    ASSERT_EQ(dir.Make("ostrel-target-"), "");
    const fs::path csv = dir.path() / "runs.csv", target = dir.path() / "target.json";
    // The added row puts level 3 over both limits, so one report shows a met band, a missed band
    // and a level with two marks.
    std::ofstream(csv) << SWEEP << "5;3;3;1;4.00;1;won\n";
    std::ofstream(target) << TARGET;
    ASSERT_EQ(ReportCommand::Run({csv}, dir.path() / "out", true, target), 0);
    std::ifstream in(dir.path() / "out" / "BalanceReport.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_NE(report.find("| 0-1 (start) | 8 | 0 | 0.0 % | 0-0 % | 0 (0 / 0) | 0 | 0 | met |"),
              std::string::npos)
        << report;
    // The row adds four battles, three of them lost, to the band: 8 of 21 is 38.1 %, above the 30
    // % limit.
    EXPECT_NE(report.find("| 2-4 | 21 | 8 | 38.1 % | 10-30 % | 3 (3 / 2) | 1 | 0 | MISSED |"),
              std::string::npos)
        << report;
    // Level 3 alone has five wins and three losses, 3 of 8 or 37.5 %, and 3 attempts where 2 are
    // allowed, so both marks appear.
    EXPECT_NE(report.find("| 3 | 2-4 | 8 | 3 | 37.5 % | 10-30 % | 3 | 2 | **share high, attempts** |"),
              std::string::npos)
        << report;
    // The two marked levels are 3 and 4; level 4 keeps its high share from the original sweep.
    EXPECT_NE(report.find("1 band misses the target; 2 levels are marked"), std::string::npos) << report;
}

// Messages name the offending place as a path into the JSON, with list positions counted from 0.
// Because a band includes its last level, one that starts at 5 after a band ending at 5 overlaps
// it and is refused.
TEST(BalanceTargetTest, AWrongTargetIsRefusedAtItsPlace) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[]", "t.json: /: expected an object"},
        {R"({"bands": []})", "t.json: /bands: expected a list of bands"},
        {R"({"bands": [{"from": 3, "to": 1, "lostShare": [0, 0], "maxAttempts": 0}]})",
         "t.json: /bands/0/to: the band ends before it starts"},
        {R"({"bands": [{"from": 0, "to": 5, "lostShare": [0.3, 0.1], "maxAttempts": 0}]})",
         "t.json: /bands/0/lostShare: expected [least, most] with 0 <= least <= most < 1"},
        {R"({"bands": [{"from": 0, "to": 5, "lostShare": [0, 0], "maxAttempts": 0},
                       {"from": 5, "to": 9, "lostShare": [0, 0], "maxAttempts": 0}]})",
         "t.json: /bands/1/from: the band starts inside the one before"},
        {R"({"bands": [{"from": 0, "to": 5, "lostShare": [0, 0], "most": 0}]})",
         "t.json: /bands/0/most: unknown field \"most\""},
        {R"({"bands": [{"from": 0, "to": 5, "lostShare": [0, 0], "maxAttempts": -1}]})",
         "t.json: /bands/0/maxAttempts: expected a whole number from 0"},
    };
    for (const Case& c : cases) {
        BalanceTarget target;
        // Unlike the CSV refusals, the whole message is compared, so any change of wording has to
        // be made here too.
        EXPECT_EQ(BalanceTarget::Parse(c.text, "t.json", target), c.error) << c.text;
    }
}

} // namespace
} // namespace ostrel

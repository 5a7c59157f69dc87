// `ostrel simulate` and the developer commands' refusals, on the shipped content: exit codes, the one
// line each refusal prints, the stall exit, the detail CSV, and byte-identical runs in one process, in
// another process and in a sweep's parallel jobs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/App.h"
#include "army/ArmyTypes.h"
#include "battle/BattleTypes.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/device/TempFolder.h"
#include "platform/storage/StoreDatabase.h"
#include "progression/ProgressionTypes.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the identity checks rely on. A file that can't be
// opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Passing nullopt removes the variable for the scope. The old value is copied into a string
    // first, because the pointer from getenv may no longer hold it after setenv.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // A variable that was not set before is removed again, not left as an empty one.
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* _name;
    std::optional<std::string> _old;
};

// Most tests call the command in this process through RunApp and read its exit code, `out` and
// `err`, which a new Run overwrites. RunBinary starts a real process instead and leaves its output
// in files.
class SimulateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder exists but holds no save until a test calls StoreLevel.
        data = dir / "data";
        fs::create_directories(data);
    }
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "ostrel");
        std::vector<char*> argv;
        // Taken by reference, since argv points into these strings; `args` must not change from
        // here until RunApp returns.
        for (auto& a : args)
            argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = RunApp(static_cast<int>(argv.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    // Writes a store into `folder` whose stored battlefield level is `level`.
    static void StoreLevel(const fs::path& folder, int level) {
        auto opened = StoreDatabase::OpenInFolder(folder);
        ASSERT_TRUE(opened.Ok()) << opened.error;
        PlayerPrefs::Bind(opened.database.get());
        Storage::BattlefieldLevel.SetValue(level);
        // Unbound before `opened` goes out of scope and destroys the database that PlayerPrefs
        // points to.
        PlayerPrefs::Bind(nullptr);
    }
    // Runs the ostrel binary with `args`, its output to files; returns the exit code.
    int RunBinary(const std::string& args) {
        std::string command = std::string(OSTREL_BINARY) + " " + args + " >" + (dir / "stdout").string() +
                              " 2>" + (dir / "stderr").string();
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. A process ended by a signal gives
        // -1, which can't match an expected code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Must stay declared before `dir`, which is initialised from its path.
    TempFolder folder{"ostrel-sim-"};
    fs::path dir = folder.path(), data;
    std::string out, err;
};

TEST_F(SimulateCommandTest, DeveloperCommandsRefuseWhatTheyCannotDoInOneLine) {
    // A plain file stands where a folder is needed: as the data folder itself, as the parent of
    // one, and as the value of XDG_DATA_HOME or TMPDIR.
    fs::path file = dir / "a-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        std::vector<std::string> args;
        // Matched as a part of the error text, so a case may give the whole line or just its
        // telling piece.
        std::string message;
        // Null leaves the environment alone; otherwise this variable is set to envValue for that
        // case.
        const char* env = nullptr;
        std::string envValue = {};
    };
    std::vector<Case> cases = {
        {{"battle", "--level", "0", "--data-dir", file.string()},
         "ostrel battle: --data-dir " + file.string() + ": " + file.string() + " is not a folder"},
        {{"battle", "--level", "0", "--data-dir", (file / "sub").string()},
         file.string() + " is a file, not a folder"},
        {{"battle", "--level", "0"},
         "ostrel battle: XDG_DATA_HOME=" + file.string() + ": " + file.string() + " is a file, not a folder",
         "XDG_DATA_HOME",
         file.string()},
        {{"battle", "--level", "0", "--data-dir", data.string()},
         "ostrel battle: no temporary folder: ",
         "TMPDIR",
         file.string()},
        {{"simulate", "--to", "1", "--data-dir", data.string()},
         "ostrel simulate: no temporary folder: ",
         "TMPDIR",
         file.string()},
        {{"battle", "--level", "-1", "--data-dir", data.string()},
         "ostrel battle: --level -1 is not a level (0 or more)"},
        {{"battle", "--level", "0", "--max-seconds", "0", "--data-dir", data.string()},
         "is not a positive number of seconds"},
        {{"battle", "--level", "0", "--max-seconds", "-3", "--data-dir", data.string()},
         "is not a positive number of seconds"},
        {{"battle", "--level", "0", "--max-seconds", "nan", "--data-dir", data.string()},
         "is not a positive number of seconds"},
        {{"battle", "--level", "0", "--max-seconds", "soon", "--data-dir", data.string()}, "--max-seconds"},
        {{"enemies", "--level", "-2"}, "ostrel enemies: --level -2 is not a level (0 or more)"},
        {{"enemies", "--level", "0", "--to", "100000000"},
         "ostrel enemies: --level 0 --to 100000000 spans more than 1000 levels"},
        {{"simulate", "--to", "-1"}, "ostrel simulate: --to -1 is not a level from 0 to 10000"},
        {{"simulate", "--runs", "0"}, "ostrel simulate: --runs 0 is not a count from 1 to 100000"},
        {{"simulate", "--in-place"}, "ostrel simulate: --in-place needs --data-dir"},
        {{"simulate", "--data-dir", file.string()},
         "ostrel simulate: --data-dir " + file.string() + ": " + file.string() + " is not a folder"},
    };
    // With a save in `data`, the note that battle prints for a folder without one can't add to the
    // line count.
    StoreLevel(data, 0);
    // Cleared so that a value from the surrounding shell can't take part in choosing the data
    // folder.
    ScopedEnv noDataDir("OSTREL_DATA_DIR", std::nullopt);
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the variable is back to its old value before the next
        // case.
        std::optional<ScopedEnv> env;
        if (c.env) env.emplace(c.env, c.envValue);
        EXPECT_EQ(Run(c.args), 2) << c.args[0] << " " << c.message;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        // Nothing about a won battle may be printed, so a refusal can't follow a battle that was
        // already fought.
        EXPECT_EQ(out.find("victory"), std::string::npos) << out;
    }
}

TEST_F(SimulateCommandTest, ADamagedStoreIsRefusedAndLeftAsItWas) {
    // The temporary stream closes at the end of the statement, so all 4096 bytes are on disk
    // before `before` is read.
    std::ofstream(data / StoreDatabase::FILE_NAME, std::ios::binary) << std::string(4096, 'x');
    std::string before = ReadAll(data / StoreDatabase::FILE_NAME);
    for (std::vector<std::string> args :
         {std::vector<std::string>{"battle", "--level", "0", "--data-dir", data.string()},
          std::vector<std::string>{"simulate", "--to", "1", "--data-dir", data.string(), "--out",
                                   (dir / "out").string()}}) {
        EXPECT_EQ(Run(args), 2) << args[0];
        EXPECT_NE(err.find("ostrel " + args[0] + ": the save store in " + data.string() + " is damaged"),
                  std::string::npos)
            << err;
        EXPECT_EQ(out.find("victory"), std::string::npos);
    }
    EXPECT_EQ(ReadAll(data / StoreDatabase::FILE_NAME), before);
    // The store file is the single entry, so the commands left no copy, journal or renamed file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator{}), 1)
        << "nothing set aside there";
}

TEST_F(SimulateCommandTest, AFolderWithoutASaveIsAFreshBoard) {
    // Exit code 1, not the 2 of a refusal: the missing save is reported, yet a battle limited to
    // one second is still fought.
    EXPECT_EQ(Run({"battle", "--level", "0", "--data-dir", (dir / "new").string(), "--max-seconds", "1"}), 1)
        << err;
    EXPECT_NE(err.find("ostrel battle: no save in " + (dir / "new").string() + " yet: a fresh board fights"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "new")) << "nothing is written for the player";
}

TEST_F(SimulateCommandTest, ARunStartedOnAStoredEvenLevelStartsItsBattle) {
    // An even level above 0 with no victory before it in this process (a run restarted after a kill):
    // no chest dialog comes to start the battle, so the play-through starts it itself.
    StoreLevel(data, 2);
    EXPECT_EQ(Run({"simulate", "--to", "5", "--data-dir", data.string(), "--out", (dir / "out").string(),
                   "--quiet"}),
              0)
        << err;
    // The row must start with seed 12345, used when --seed is absent, and level 2, where the store
    // stands. The prefix stops there, leaving the attempts and later figures free.
    EXPECT_EQ(ReadAll(dir / "out" / "SimulationDetail.csv")
                  .rfind("Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n12345;2;", 0),
              0u);
    EXPECT_TRUE(fs::exists(dir / "out" / "SimulationData.csv"));
}

TEST_F(SimulateCommandTest, ARunThatWinsNothingInAHundredBattlesStallsWithExitThree) {
    // The starting infantry alone on level 49: its few kills never buy it an army that wins.
    StoreLevel(data, 49);
    // No --to is given, so it is the hundred battles without a win that end the run. The detail
    // row is written even so, with 100 attempts and the outcome "stall".
    EXPECT_EQ(Run({"simulate", "--data-dir", data.string(), "--out", (dir / "out").string(), "--quiet"}), 3);
    EXPECT_NE(err.find("ostrel simulate: stall (seed 12345): no level won in 100 battles on level 49\n"),
              std::string::npos)
        << err;
    std::string detail = ReadAll(dir / "out" / "SimulationDetail.csv");
    EXPECT_EQ(detail.rfind("Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n12345;49;100;", 0),
              0u)
        << detail;
    EXPECT_NE(detail.find(";stall\n"), std::string::npos) << detail;
}

TEST_F(SimulateCommandTest, TheStopLevelAtTheStoredLevelWritesTheHeaderAloneAndInPlacePlaysOnTheFolder) {
    // The stop level itself is not played: with the store on 3 and --to 3, no level is left and
    // the files hold their headers alone.
    StoreLevel(data, 3);
    EXPECT_EQ(Run({"simulate", "--to", "3", "--data-dir", data.string(), "--in-place", "--out",
                   (dir / "out").string()}),
              0)
        << err;
    // With --in-place the table is written to the player's folder as well as to the one given by
    // --out.
    EXPECT_EQ(ReadAll(data / "SimulationData.csv"), "Level;Attempts;UnitsBought\n");
    EXPECT_EQ(ReadAll(dir / "out" / "SimulationData.csv"), "Level;Attempts;UnitsBought\n");
    EXPECT_EQ(ReadAll(dir / "out" / "SimulationDetail.csv"),
              "Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n");
}

TEST_F(SimulateCommandTest, OffATerminalProgressIsOneLinePerLevelAndTheTableFollows) {
    ASSERT_EQ(Run({"simulate", "--to", "2", "--out", (dir / "out").string()}), 0) << err;
    // Standard error is captured here, so it isn't a terminal. Without --data-dir the run begins
    // at level 0 and --to 2 plays levels 0 and 1, hence two lines, two battles and two levels won.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("] 100% level 2 of 2, 2 battles, "), std::string::npos) << err;
    EXPECT_EQ(out.rfind("level  attempts  units bought  win s  survivors\n    0         0", 0), 0u) << out;
    EXPECT_NE(out.find("\ntotal: 2 levels won, 0 battles lost, "), std::string::npos) << out;
}

TEST_F(SimulateCommandTest, RunsAreByteIdenticalInOneProcessInAnotherAndInParallelJobs) {
    const std::string to = "2";
    ASSERT_EQ(Run({"simulate", "--to", to, "--seed", "7", "--out", (dir / "a").string(), "--quiet"}), 0)
        << err;
    // A second run in the same process, so statics or random state left over from the first would
    // show up as a difference.
    ASSERT_EQ(Run({"simulate", "--to", to, "--seed", "7", "--out", (dir / "b").string(), "--quiet"}), 0)
        << err;
    std::string detail = ReadAll(dir / "a" / "SimulationDetail.csv");
    EXPECT_EQ(detail.rfind("Seed;Level;Attempts;UnitsBought;WinSeconds;Survivors;Outcome\n7;0;", 0), 0u)
        << detail;
    EXPECT_EQ(ReadAll(dir / "b" / "SimulationDetail.csv"), detail);
    EXPECT_EQ(ReadAll(dir / "b" / "SimulationData.csv"), ReadAll(dir / "a" / "SimulationData.csv"));

    // Seed 6 with three runs covers seeds 6, 7 and 8. The middle one, in the folder seed-7, has to
    // equal the run made in this process with --seed 7, although it ran in another process beside
    // two other jobs.
    ASSERT_EQ(
        RunBinary("simulate --to " + to + " --seed 6 --runs 3 --jobs 3 --out " + (dir / "sweep").string()), 0)
        << ReadAll(dir / "stderr");
    EXPECT_EQ(ReadAll(dir / "sweep" / "seed-7" / "SimulationDetail.csv"), detail);
    EXPECT_EQ(ReadAll(dir / "sweep" / "seed-7" / "SimulationData.csv"),
              ReadAll(dir / "a" / "SimulationData.csv"));
    std::string summary = ReadAll(dir / "sweep" / "BalanceSummary.csv");
    // The row for level 0 counts 3 runs, one from each seed.
    EXPECT_NE(summary.find("\n0;3;"), std::string::npos) << "three runs merged: " << summary;
    EXPECT_TRUE(fs::exists(dir / "sweep" / "BalanceChart.png"));
    // The same sweep with one job, so that a summary depending on the order in which jobs finish
    // would differ.
    ASSERT_EQ(
        RunBinary("simulate --to " + to + " --seed 6 --runs 3 --jobs 1 --out " + (dir / "serial").string()),
        0);
    EXPECT_EQ(ReadAll(dir / "serial" / "BalanceSummary.csv"), summary)
        << "one job or three, the same figures";
}

} // namespace
} // namespace ostrel

// The play-through killed at random moments: after every kill the store opens as it was left (no file set
// aside, SQLite's integrity check says ok), what it holds still makes sense, the level never goes back, and
// the run restarted on the same folder still reaches its stop level. make test kills it OSTREL_KILLS times
// (default 20, with the stop level 51); OSTREL_KILLS=200 OSTREL_KILL_STOP_LEVEL=150 is the long run.
// How far a run gets between two kills depends on the machine's speed: a run that reaches the stop level
// before its kill is a clean end, its store is checked as after a kill, and the next run starts over on an
// empty folder, so the test kills OSTREL_KILLS live runs on any machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/device/TempFolder.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return (*end == '\0' && value > 0 && value < 1000000) ? static_cast<int>(value) : fallback;
}

/// Starts `ostrel simulate` in place on `data`, its output thrown away; returns its process id.
pid_t StartSimulation(const fs::path& data, const fs::path& out, int stopLevel) {
    std::vector<std::string> args = {OSTREL_BINARY,
                                     "simulate",
                                     "--data-dir",
                                     data.string(),
                                     "--in-place",
                                     "--to",
                                     std::to_string(stopLevel),
                                     "--seed",
                                     "7",
                                     "--out",
                                     out.string(),
                                     "--quiet"};
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

/// SQLite's full integrity check of the file, read before the game's own open could set it aside.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "null";
            return 0;
        },
        &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

struct Stored {
    int level = 0;
    int money = 0;
    // The army's worth: a squad of level L counts 2^L, so a merge keeps it, a move keeps it, a purchase
    // raises it, and only a squad lost from the store lowers it.
    long long worth = 0;
    std::vector<std::string> broken;
};

/// Opens the store as the game does and reads what must hold between two runs.
Stored Read(const fs::path& data) {
    Stored stored;
    StoreDatabase::OpenResult open = StoreDatabase::OpenInFolder(data);
    if (!open.Ok()) {
        stored.broken.push_back("the store does not open: " + open.error);
        return stored;
    }
    if (!open.playerMessage.empty())
        stored.broken.push_back("the store was set aside: " + open.playerMessage);
    PreferencesStore& prefs = open.database->Preferences();
    SaveStore& saves = open.database->Saves();
    stored.level = prefs.GetInt("BattlefieldLevel", 0);
    stored.money = prefs.GetInt("Money", 0);
    if (stored.money < 0) stored.broken.push_back("money below zero: " + std::to_string(stored.money));
    // A purchase paid for and not yet placed is one record of its kind and price, never half of one.
    if (saves.KeyExists("UnitSpawnerPendingKind") != saves.KeyExists("UnitSpawnerPendingPrice"))
        stored.broken.push_back("a pending purchase is half stored");
    if (saves.GetInt("UnitSpawnerTimesBought", 0) < 0)
        stored.broken.push_back("the purchase counter is negative");
    for (int slot = 0; slot < 64; ++slot) {
        const std::string key = "Board 0 " + std::to_string(slot) + " ";
        const bool hasType = saves.KeyExists(key + "Type"), hasLevel = saves.KeyExists(key + "Level");
        if (hasType != hasLevel) stored.broken.push_back("slot " + std::to_string(slot) + " is half stored");
        if (hasLevel && hasType) stored.worth += 1LL << std::clamp(saves.GetInt(key + "Level", 0), 0, 40);
        if (hasLevel && saves.GetInt(key + "Level", 0) < 0)
            stored.broken.push_back("slot " + std::to_string(slot) + " holds level " +
                                    std::to_string(saves.GetInt(key + "Level", 0)));
    }
    return stored;
}

/// What must hold of the store after a run was killed or ended: it opens as it was left, nothing in it
/// is broken, and neither the level nor the army's worth went back since `last`.
void ExpectIntact(const fs::path& data, const std::string& when, Stored& last) {
    const fs::path file = data / StoreDatabase::FILE_NAME;
    ASSERT_EQ(IntegrityCheck(file), "ok") << when;
    Stored stored = Read(data);
    for (const std::string& line : stored.broken)
        ADD_FAILURE() << when << ": " << line;
    ASSERT_TRUE(stored.broken.empty());
    EXPECT_GE(stored.level, last.level) << "the level went back " << when;
    EXPECT_GE(stored.worth, last.worth) << "a squad was lost " << when;
    last = stored;
}

TEST(Kills, ThePlayThroughKilledAtRandomMomentsLosesNothing) {
    const int kills = FromEnvironment("OSTREL_KILLS", 20);
    const int stopLevel = FromEnvironment("OSTREL_KILL_STOP_LEVEL", 51);
    const TempFolder folder("ostrel-kill-");
    ASSERT_FALSE(folder.path().empty());
    const fs::path data = folder.path() / "data", out = folder.path() / "out";
    fs::create_directories(data);
    std::mt19937 random(20261225);
    // Most kills land in the middle of play, some during start-up.
    std::uniform_int_distribution<int> lifeMs(20, 250);
    Stored last;
    bool storeMade = false;
    int finished = 0;
    for (int killed = 0; killed < kills;) {
        pid_t pid = StartSimulation(data, out, stopLevel);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const fs::path file = data / StoreDatabase::FILE_NAME;
        if (WIFEXITED(status)) {
            // Faster than its kill: the run must have ended well, at the stop level, with its store whole.
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the run failed by itself after " << killed << " kills";
            ASSERT_TRUE(fs::exists(file)) << "a finished run left no store";
            ExpectIntact(data, "at the end of finished run " + std::to_string(finished + 1), last);
            EXPECT_GE(last.level, stopLevel);
            if (HasFatalFailure() || HasFailure()) return;
            ++finished;
            fs::remove_all(data);
            fs::create_directories(data);
            last = Stored{};
            storeMade = false;
            continue;
        }
        ++killed;
        // A run killed before it created the store leaves nothing to check (a slow build, such as the
        // sanitizers', takes longer than the shortest life to get there); once made, the store stays.
        if (!fs::exists(file)) {
            ASSERT_FALSE(storeMade) << "the store is gone after kill " << killed;
            continue;
        }
        storeMade = true;
        ExpectIntact(data, "after kill " + std::to_string(killed), last);
        if (HasFatalFailure()) return;
    }
    const int lastLevel = last.level;
    // Left alone, the run goes on from where it was to the stop level.
    pid_t pid = StartSimulation(data, out, stopLevel);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Stored stored = Read(data);
    EXPECT_TRUE(stored.broken.empty());
    EXPECT_GE(stored.level, stopLevel);
    std::printf("%d kills survived (%d runs reached level %d before their kill); level %d at the last kill, "
                "%d at the end\n",
                kills, finished, stopLevel, lastLevel, stored.level);
}

} // namespace
} // namespace ostrel

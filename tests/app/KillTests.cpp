// The play-through killed at random moments: after every kill the store opens as it was left (no file set
// aside, SQLite's integrity check says ok), what it holds still makes sense, the level never goes back, and
// the run restarted on the same folder still reaches its stop level. make test kills it OSTREL_KILLS times
// (default 20, with the stop level 51); OSTREL_KILLS=200 OSTREL_KILL_STOP_LEVEL=150 is the long run.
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

TEST(Kills, ThePlayThroughKilledAtRandomMomentsLosesNothing) {
    const int kills = FromEnvironment("OSTREL_KILLS", 20);
    const int stopLevel = FromEnvironment("OSTREL_KILL_STOP_LEVEL", 51);
    const TempFolder folder("ostrel-kill-");
    ASSERT_FALSE(folder.path().empty());
    const fs::path data = folder.path(), out = data / "out";
    std::mt19937 random(20261225);
    // Most kills land in the middle of play, some during start-up.
    std::uniform_int_distribution<int> lifeMs(20, 250);
    int lastLevel = 0;
    long long lastWorth = 0;
    bool storeMade = false;
    for (int killed = 0; killed < kills;) {
        pid_t pid = StartSimulation(data, out, stopLevel);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_FALSE(WIFEXITED(status)) << "the run ended by itself (exit code " << WEXITSTATUS(status)
                                        << ") at level " << Read(data).level << " after " << killed
                                        << " kills: raise OSTREL_KILL_STOP_LEVEL above " << stopLevel;
        ++killed;
        // A run killed before it created the store leaves nothing to check (a slow build, such as the
        // sanitizers', takes longer than the shortest life to get there); once made, the store stays.
        const fs::path file = data / StoreDatabase::FILE_NAME;
        if (!fs::exists(file)) {
            ASSERT_FALSE(storeMade) << "the store is gone after kill " << killed;
            continue;
        }
        storeMade = true;
        ASSERT_EQ(IntegrityCheck(file), "ok") << "after kill " << killed;
        Stored stored = Read(data);
        for (const std::string& line : stored.broken)
            ADD_FAILURE() << "after kill " << killed << ": " << line;
        ASSERT_TRUE(stored.broken.empty());
        EXPECT_GE(stored.level, lastLevel) << "the level went back at kill " << killed;
        EXPECT_GE(stored.worth, lastWorth) << "a squad was lost at kill " << killed;
        lastLevel = stored.level;
        lastWorth = stored.worth;
    }
    // Left alone, the run goes on from where it was to the stop level.
    pid_t pid = StartSimulation(data, out, stopLevel);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Stored stored = Read(data);
    EXPECT_TRUE(stored.broken.empty());
    EXPECT_GE(stored.level, stopLevel);
    std::printf("%d kills survived; level %d at the last kill, %d at the end\n", kills, lastLevel,
                stored.level);
}

} // namespace
} // namespace ostrel

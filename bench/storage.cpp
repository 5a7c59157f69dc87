// Latency of the stores' writes as the game makes them: one preference, one save-store value, and the
// whole player board (15 slots, each a Type and a Level) in one batch or as single commits. Each write is
// timed on its own, so the median and the percentiles show what a frame that saves would pay. The game
// checkpoints a long WAL at a battle's load, so the writes here do (untimed, as a load would) every
// LOAD_EVERY writes; BM_CheckpointAtLoad times that checkpoint itself.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/EnumTable.h"
#include "platform/storage/StoreDatabase.h"
#include "platform/storage/StoreSchema.h"

namespace {

OSTREL_ENUM(BenchUnit, Infantry, Archer, Cavalry)

constexpr int BOARD_SLOTS = 15;
// Writes between two battle loads: a generous count of a battle's purchases, merges and results.
constexpr int64_t LOAD_EVERY = 200;

// A store in a fresh temporary folder, removed at the end of the benchmark.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) _folder = pattern;
        _database = std::move(ostrel::StoreDatabase::OpenInFolder(_folder).database);
    }
    ~TemporaryStore() {
        _database.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    ostrel::StoreDatabase* operator->() { return _database.get(); }
    bool Ok() const { return _database != nullptr; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<ostrel::StoreDatabase> _database;
};

std::vector<std::string> BoardKeys(const char* field) {
    std::vector<std::string> keys;
    for (int slot = 0; slot < BOARD_SLOTS; ++slot)
        keys.push_back("Board 0 " + std::to_string(slot) + " " + field);
    return keys;
}

// What this thread has waited for and spent so far: a write that blocked (on the disk or a lock) counts
// in full, one that did not counts only the processor time it used, since on a shared machine the
// scheduler or the hypervisor may take the core away in the middle of any write.
struct ThreadClock {
    long waits;   // voluntary context switches
    double spent; // processor seconds
    static ThreadClock Now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {usage.ru_nvcsw, static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9};
    }
};

// Times `write` once per iteration and reports the median, the 99th and 99.9th percentiles and the worst
// in µs, and the store's own worst (see ThreadClock), which is what the write target is about.
template <class Write> void TimeEach(benchmark::State& state, TemporaryStore& store, Write write) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    double worstOwn = 0;
    int64_t i = 0;
    for (auto _ : state) {
        if (i > 0 && i % LOAD_EVERY == 0) store->CheckpointIfLong(); // a battle load, outside the timed write
        const ThreadClock before = ThreadClock::Now();
        auto start = std::chrono::steady_clock::now();
        bool ok = write(i++);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const ThreadClock after = ThreadClock::Now();
        if (!ok) state.SkipWithError("a write failed");
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
        const double own = after.waits != before.waits ? seconds : after.spent - before.spent;
        worstOwn = std::max(worstOwn, own * 1e6);
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
    state.counters["max_own_us"] = worstOwn;
}

void BM_PreferencesWrite(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Ok()) return state.SkipWithError("cannot open the store");
    TimeEach(state, store,
             [&](int64_t i) { return store->Preferences().SetInt("Money", static_cast<int32_t>(i)); });
}

void BM_SaveStoreWrite(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Ok()) return state.SkipWithError("cannot open the store");
    TimeEach(state, store, [&](int64_t i) {
        return store->Saves().SetInt("UnitSpawnerTimesBought", static_cast<int32_t>(i));
    });
}

// The whole board as `Board.SaveBoard()` stores it: every slot's Type and Level.
template <bool BATCHED> void BM_BoardSave(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Ok()) return state.SkipWithError("cannot open the store");
    const auto types = BoardKeys("Type");
    const auto levels = BoardKeys("Level");
    TimeEach(state, store, [&](int64_t i) {
        ostrel::SaveStore& saves = store->Saves();
        auto write = [&] {
            bool ok = true;
            for (int slot = 0; slot < BOARD_SLOTS; ++slot) {
                ok = saves.SetEnum(types[slot], static_cast<BenchUnit>((i + slot) % 3)) && ok;
                ok = saves.SetInt(levels[slot], static_cast<int32_t>(i % 9)) && ok;
            }
            return ok;
        };
        if (!BATCHED) return write();
        auto batch = store->Batch();
        bool ok = write();
        return batch.Commit() && ok;
    });
}

// The checkpoint of a battle's load once batched board saves have made the log long.
void BM_CheckpointAtLoad(benchmark::State& state) {
    TemporaryStore store;
    if (!store.Ok()) return state.SkipWithError("cannot open the store");
    const auto levels = BoardKeys("Level");
    int64_t i = 0;
    for (auto _ : state) {
        while (store->LogPages() < ostrel::StoreDatabase::LOAD_CHECKPOINT_PAGES) {
            ++i;
            auto batch = store->Batch();
            for (int slot = 0; slot < BOARD_SLOTS; ++slot)
                store->Saves().SetInt(levels[slot], static_cast<int32_t>(i));
        }
        auto start = std::chrono::steady_clock::now();
        if (!store->CheckpointIfLong()) state.SkipWithError("the checkpoint failed");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// A store as a player at level 250 leaves it: the level, money, the whole board, every card count, the
// purchase counter, the backpack and the settings, written in the sessions' many commits and then closed.
std::filesystem::path MakeLevel250Store(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    auto opened = ostrel::StoreDatabase::OpenInFolder(folder);
    if (!opened.Ok()) return {};
    ostrel::StoreDatabase& db = *opened.database;
    for (int level = 1; level <= 250; ++level) {
        auto batch = db.Batch();
        db.Preferences().SetInt("BattlefieldLevel", level);
        db.Preferences().SetInt("Money", level * 137);
        for (int slot = 0; slot < BOARD_SLOTS; ++slot) {
            db.Saves().SetEnum("Board 0 " + std::to_string(slot) + " Type", static_cast<BenchUnit>(slot % 3));
            db.Saves().SetInt("Board 0 " + std::to_string(slot) + " Level", (level + slot) % 6);
        }
        for (int card = 0; card < 15; ++card)
            db.Saves().SetInt("CardsMgr_CardsCount " + std::to_string(card), level / 10 + card);
        db.Saves().SetInt("UnitSpawnerTimesBought", level * 5);
    }
    for (int entry = 0; entry < 12; ++entry) {
        db.Preferences().SetInt("BackPackEntry_Saved_" + std::to_string(entry), 1);
        db.Preferences().SetInt("BackPackEntry_Level_" + std::to_string(entry), entry % 4);
        db.Preferences().SetInt("BackPackEntry_Type_" + std::to_string(entry), entry % 9);
    }
    for (const char* key : {"sound_enabled", "vibration_enabled", "PLAYER_MUSIC_ENABLED",
                            "PLAYER_SOUND_ENABLED", "TutorialState", "ResolutionAlreadyTimedOut"})
        db.Preferences().SetInt(key, 1);
    return db.File();
}

// Opening that store as the game does at start: the file's bytes, SQLite's quick check, the table layout,
// the log against its note, and the note started.
void BM_OpenLevel250Store(benchmark::State& state) {
    TemporaryStore scratch;
    const std::filesystem::path file = MakeLevel250Store(scratch->File().parent_path() / "level250");
    if (file.empty()) return state.SkipWithError("cannot make the store");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto opened = ostrel::StoreDatabase::Open(file);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!opened.Ok() || !opened.playerMessage.empty())
            return state.SkipWithError("the store did not open");
        state.PauseTiming();
        opened.database.reset(); // the clean close, untimed
        state.ResumeTiming();
    }
}

// The two checks of that open on their own: SQLite's quick check, and the layout compared with the game's.
template <bool QUICK_CHECK> void BM_Level250Check(benchmark::State& state) {
    TemporaryStore scratch;
    const std::filesystem::path file = MakeLevel250Store(scratch->File().parent_path() / "level250");
    sqlite3* db = nullptr;
    if (file.empty() || sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return state.SkipWithError("cannot open the store");
    const char* sql = QUICK_CHECK
                          ? "PRAGMA quick_check(1)"
                          : "SELECT group_concat(type || ' ' || name || ' ' || tbl_name || ': ' || "
                            "coalesce(sql, ''), char(10)) FROM (SELECT * FROM sqlite_master ORDER BY name)";
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        const bool row = sqlite3_step(statement) == SQLITE_ROW;
        std::string text = row ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)) : "";
        sqlite3_finalize(statement);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (QUICK_CHECK ? text != "ok" : text != ostrel::StoreSchema::ExpectedLayout())
            return state.SkipWithError("the check failed");
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_OpenLevel250Store)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level250Check<true>)
    ->Name("BM_Level250QuickCheck")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level250Check<false>)
    ->Name("BM_Level250LayoutCheck")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckpointAtLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveStoreWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardSave<true>)->Name("BM_BoardSave15Batched")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardSave<false>)
    ->Name("BM_BoardSave15Unbatched")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

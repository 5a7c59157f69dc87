#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include "StoreFixture.h"

namespace ostrel::test {
namespace {

// The crash test: a child process writes increasing counters into both stores and is killed with SIGKILL
// at seeded random moments. After each kill the parent opens the store and checks that every value is one
// the child had committed, or the one it was writing when it died: never older, never torn.

constexpr int KILLS = 60;
constexpr int BOARD_SLOTS = 15;

enum Slot { MONEY, PROGRESS, NOTE, TIMES_BOUGHT, UNIT_TYPE, BOARD, SLOT_COUNT };

// Shared between parent and child: the last value of each slot whose write had returned in the child.
struct Acknowledged {
    std::atomic<int64_t> value[SLOT_COUNT];
    std::atomic<int> failedWrites;
};

// A text longer than a database page, so each write spans overflow pages, that names its counter.
std::string NoteFor(int64_t counter) {
    std::string note = "note " + std::to_string(counter) + " ";
    while (note.size() < 6000)
        note += std::to_string(counter * 31 + static_cast<int64_t>(note.size()));
    return note;
}

StoredUnit UnitFor(int64_t counter) {
    return static_cast<StoredUnit>(counter % 2);
}

std::string BoardKey(int slot) {
    return "Board 0 " + std::to_string(slot) + " Level";
}

[[noreturn]] void WriteForever(const std::filesystem::path& file, int64_t first, Acknowledged& ack) {
    Log::SetEnabled(false);
    StoreDatabase::OpenResult opened = StoreDatabase::Open(file);
    if (!opened.Ok()) _exit(2);
    StoreDatabase& db = *opened.database;
    auto done = [&](Slot slot, bool ok, int64_t i) {
        if (!ok) ack.failedWrites.fetch_add(1);
        ack.value[slot].store(i);
    };
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(120); // if the parent is gone
    for (int64_t i = first; std::chrono::steady_clock::now() < deadline; ++i) {
        const auto v = static_cast<int32_t>(i);
        done(MONEY, db.Preferences().SetInt("Money", v), i);
        done(PROGRESS, db.Preferences().SetFloat("Progress", static_cast<float>(v)), i);
        done(NOTE, db.Preferences().SetString("Note", NoteFor(i)), i);
        done(TIMES_BOUGHT, db.Saves().SetInt("UnitSpawnerTimesBought", v), i);
        done(UNIT_TYPE, db.Saves().SetEnum("Board 0 0 Type", UnitFor(i)), i);
        bool all = true;
        {
            auto batch = db.Batch();
            for (int s = 0; s < BOARD_SLOTS; ++s)
                all = db.Saves().SetInt(BoardKey(s), v) && all;
            all = batch.Commit() && all;
        }
        done(BOARD, all, i);
    }
    _exit(0);
}

class StoreCrashTest : public StoreFixture {
protected:
    // Checks one slot's value read back (-1 when missing): the last acknowledged one, or the one being
    // written when the kill came (`inFlight`).
    static void ExpectCommitted(const char* what, int64_t read, int64_t acknowledged, int64_t inFlight,
                                int kill) {
        EXPECT_TRUE(read == acknowledged || read == inFlight)
            << what << " after kill " << kill << ": read " << read << ", last committed " << acknowledged
            << ", in flight " << inFlight;
    }
};

TEST_F(StoreCrashTest, AKillAtAnyMomentLeavesOnlyCommittedValues) {
    void* shared =
        mmap(nullptr, sizeof(Acknowledged), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* ack = new (shared) Acknowledged{};

    std::mt19937 random(20240131);
    // Mostly up to six milliseconds of writing; every tenth kill comes while the child may still be opening
    // the file (and recovering the previous child's WAL).
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    const char* names[SLOT_COUNT] = {"Money",          "Progress", "Note", "UnitSpawnerTimesBought",
                                     "Board 0 0 Type", "board"};
    int64_t committed[SLOT_COUNT] = {-1, -1, -1, -1, -1, -1}; // -1: never written
    int64_t next = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        const bool duringOpen = kill % 10 == 0;
        const int delay = duringOpen ? delayMicros(random) / 20 : delayMicros(random);
        // This round's writer starts at `first`; in each slot the value in flight at the kill is the one
        // after its last acknowledged write, or `first` when it acknowledged none there.
        const int64_t first = next;
        for (int slot = 0; slot < SLOT_COUNT; ++slot)
            ack->value[slot].store(committed[slot]);
        auto inFlight = [&](int slot) { return std::max(ack->value[slot].load() + 1, first); };

        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(File(), first, *ack);
        // Counting the delay from the writer's first acknowledged write keeps the kills among the writes
        // even on a starved machine, where starting the child can take longer than the delay itself.
        // The give-up time only guards against a writer that never writes.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!duringOpen && ack->value[MONEY].load() < first && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << status;

        auto store = OpenHealthy();
        ASSERT_NE(store, nullptr);
        PreferencesStore& prefs = store->Preferences();
        SaveStore& saves = store->Saves();
        int64_t read[SLOT_COUNT];
        read[MONEY] = prefs.HasKey("Money") ? prefs.GetInt("Money") : -1;
        read[PROGRESS] = prefs.HasKey("Progress") ? static_cast<int64_t>(prefs.GetFloat("Progress")) : -1;
        const std::string note = prefs.GetString("Note");
        read[NOTE] = -1;
        if (!note.empty()) {
            read[NOTE] = std::stoll(note.substr(5));
            EXPECT_EQ(note, NoteFor(read[NOTE])) << "torn text after kill " << kill;
        }
        read[TIMES_BOUGHT] = saves.GetInt("UnitSpawnerTimesBought", -1);
        read[UNIT_TYPE] = -1;
        if (saves.KeyExists("Board 0 0 Type")) {
            SaveResult<StoredUnit> unit = saves.GetEnum<StoredUnit>("Board 0 0 Type");
            ASSERT_TRUE(unit) << unit.Message();
            const int64_t last = ack->value[UNIT_TYPE].load();
            read[UNIT_TYPE] = last >= 0 && *unit == UnitFor(last) ? last : inFlight(UNIT_TYPE);
            EXPECT_EQ(*unit, UnitFor(read[UNIT_TYPE])) << "unit type after kill " << kill;
        }
        // The fifteen board writes were one batch: all of them or none.
        read[BOARD] = saves.GetInt(BoardKey(0), -1);
        for (int s = 1; s < BOARD_SLOTS; ++s)
            EXPECT_EQ(saves.GetInt(BoardKey(s), -1), read[BOARD])
                << "board slot " << s << " after kill " << kill;

        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            ExpectCommitted(names[slot], read[slot], ack->value[slot].load(), inFlight(slot), kill);
            committed[slot] = read[slot];
            next = std::max(next, inFlight(slot) + 1);
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(ack->failedWrites.load(), 0);
    EXPECT_GT(next, KILLS) << "the writer hardly ever got to write";
    munmap(shared, sizeof(Acknowledged));
}

} // namespace
} // namespace ostrel::test

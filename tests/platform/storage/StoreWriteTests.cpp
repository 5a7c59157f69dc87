#include <fstream>
#include <string>

#include <sqlite3.h>

#include "StoreFixture.h"

namespace ostrel::test {
namespace {

// A second connection that can take the file's write lock, standing in for another process.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~OtherConnection() { sqlite3_close(_db); }
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }
    int64_t SavedInt(const char* key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT value FROM saves WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
        int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3* _db = nullptr;
};

class StoreWriteTest : public StoreFixture {
protected:
    std::unique_ptr<StoreDatabase> OpenImpatient() {
        StoreDatabase::OpenResult opened = StoreDatabase::Open(File(), {.busyTimeoutMs = 5});
        EXPECT_TRUE(opened.Ok()) << opened.error;
        return std::move(opened.database);
    }
};

TEST_F(StoreWriteTest, EveryWriteIsVisibleToAnotherConnectionWhenItReturns) {
    auto store = OpenHealthy();
    OtherConnection other(File());
    store->Saves().SetInt("UnitSpawnerTimesBought", 3);
    EXPECT_EQ(other.SavedInt("UnitSpawnerTimesBought"), 3);
    store->Saves().SetInt("UnitSpawnerTimesBought", 4);
    EXPECT_EQ(other.SavedInt("UnitSpawnerTimesBought"), 4);
}

// The salts in the log's header, which SQLite changes each time it starts the log again.
std::string LogSalts(const std::filesystem::path& file) {
    std::ifstream log(file.string() + "-wal", std::ios::binary);
    std::string salts(8, '\0');
    log.seekg(16);
    log.read(salts.data(), 8);
    return salts;
}

// Commits leave the log alone (no automatic checkpoint waits inside one) until the game checkpoints
// (at a load, once the log is long), which empties the log and starts it again, so the next commit pays for
// neither; the values stay readable throughout.
TEST_F(StoreWriteTest, OnlyACheckpointCopiesTheLogIntoTheFile) {
    auto store = OpenHealthy();
    store->Saves().SetInt("Key 0", 0);
    const int shortLog = store->LogPages();
    EXPECT_TRUE(store->CheckpointIfLong());
    EXPECT_EQ(store->LogPages(), shortLog) << "a load leaves a short log alone";
    for (int i = 0; i < 1500; ++i)
        store->Saves().SetInt("Key " + std::to_string(i % 40), i);
    EXPECT_GE(store->LogPages(), 1500) << "SQLite's own checkpoint would have reset the log at 1000 pages";
    const std::string before = LogSalts(File());
    EXPECT_TRUE(store->CheckpointIfLong());
    EXPECT_EQ(store->LogPages(), 0);
    const std::string restarted = LogSalts(File());
    EXPECT_NE(restarted, before) << "the checkpoint starts the log again";
    store->Saves().SetInt("Key 0", 7);
    EXPECT_LT(store->LogPages(), 10);
    EXPECT_EQ(LogSalts(File()), restarted) << "the game's next commit must not be the one restarting the log";
    OtherConnection other(File());
    EXPECT_EQ(other.SavedInt("Key 19"), 1499);
    EXPECT_EQ(other.SavedInt("Key 0"), 7);
}

// A write that cannot reach the file (here: another process holds the lock) is one log line and false;
// the game keeps going, and the next write after the lock is gone succeeds.
TEST_F(StoreWriteTest, AFailedWriteLogsOneLineAndTheStoreKeepsWorking) {
    auto store = OpenImpatient();
    store->Preferences().SetInt("Money", 1);
    store->Saves().SetInt("Board 0 0 Level", 1);
    OtherConnection other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ClearLog();

    EXPECT_FALSE(store->Preferences().SetInt("Money", 2));
    EXPECT_FALSE(store->Preferences().SetFloat("f", 1.0f));
    EXPECT_FALSE(store->Preferences().SetString("s", "x"));
    EXPECT_FALSE(store->Preferences().DeleteKey("Money"));
    EXPECT_FALSE(store->Preferences().DeleteAll());
    EXPECT_FALSE(store->Saves().SetInt("Board 0 0 Level", 2));
    EXPECT_FALSE(store->Saves().SetEnum("Board 0 0 Type", StoredUnit::Archer));
    EXPECT_FALSE(store->Saves().DeleteKey("Board 0 0 Level"));
    ASSERT_EQ(LogLines().size(), 8u);
    EXPECT_EQ(LogLines()[0], "error: storage: cannot write preference \"Money\": database is locked");
    EXPECT_EQ(LogLines()[5], "error: storage: cannot save \"Board 0 0 Level\": database is locked");
    // Reads still work while another process writes (WAL), and show the last committed values.
    EXPECT_EQ(store->Preferences().GetInt("Money"), 1);
    EXPECT_EQ(*store->Saves().GetInt("Board 0 0 Level"), 1);

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(store->Preferences().SetInt("Money", 3));
    EXPECT_TRUE(store->Saves().SetInt("Board 0 0 Level", 3));
    EXPECT_EQ(store->Preferences().GetInt("Money"), 3);
}

TEST_F(StoreWriteTest, ABatchCommitsAllItsWritesAtOnceWhenItEnds) {
    auto store = OpenHealthy();
    OtherConnection other(File());
    {
        auto batch = store->Batch();
        for (int slot = 0; slot < 15; ++slot) {
            store->Saves().SetEnum("Board 0 " + std::to_string(slot) + " Type", StoredUnit::Infantry);
            store->Saves().SetInt("Board 0 " + std::to_string(slot) + " Level", slot);
        }
        {
            auto inner = store->Batch(); // joins the outer batch: nothing is committed at its end
        }
        EXPECT_EQ(other.SavedInt("Board 0 14 Level"), -1);
        EXPECT_EQ(*store->Saves().GetInt("Board 0 14 Level"), 14); // the writer sees its own batch
    }
    EXPECT_EQ(other.SavedInt("Board 0 0 Level"), 0);
    EXPECT_EQ(other.SavedInt("Board 0 14 Level"), 14);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(StoreWriteTest, ABatchThatCannotBeginFallsBackToSingleWrites) {
    auto store = OpenImpatient();
    OtherConnection other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ClearLog();
    {
        auto batch = store->Batch();
        ASSERT_EQ(LogLines().size(), 1u);
        EXPECT_EQ(LogLines()[0].rfind("error: storage: cannot begin a batch", 0), 0u) << LogLines()[0];
        other.Exec("ROLLBACK");
        EXPECT_TRUE(store->Saves().SetInt("Board 0 1 Level", 5));
        EXPECT_EQ(other.SavedInt("Board 0 1 Level"), 5); // committed at once, not held for the batch
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(LogLines().size(), 1u);
}

} // namespace

namespace {
int commitsHeard = 0;
void CountCommit() {
    ++commitsHeard;
}
} // namespace

// The browser build copies the store to persistent storage after each commit it hears of: one write is
// one commit, a batch of many writes is one, and a refused write is none.
TEST_F(StoreWriteTest, TheCommitListenerHearsEachCommitOnce) {
    auto store = OpenHealthy();
    commitsHeard = 0;
    StoreDatabase::SetCommitListener(&CountCommit);
    EXPECT_TRUE(store->Preferences().SetInt("Money", 1));
    EXPECT_EQ(commitsHeard, 1);
    {
        auto batch = store->Batch();
        for (int slot = 0; slot < 15; ++slot)
            store->Saves().SetInt("Board 0 " + std::to_string(slot) + " Level", slot);
        EXPECT_EQ(commitsHeard, 1);
    }
    EXPECT_EQ(commitsHeard, 2);
    OtherConnection other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    auto impatient = OpenImpatient();
    EXPECT_FALSE(impatient->Preferences().SetInt("Money", 2));
    EXPECT_EQ(commitsHeard, 2);
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    StoreDatabase::SetCommitListener(nullptr);
    EXPECT_TRUE(store->Preferences().SetInt("Money", 3));
    EXPECT_EQ(commitsHeard, 2);
}

} // namespace ostrel::test

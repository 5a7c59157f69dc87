// The write-ahead log belongs to its store: a log copied from another store, or one cut short or damaged,
// never changes or rolls back the progress silently; it is set aside with the store, byte for byte.
#include <functional>
#include <string>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "platform/storage/StoreMark.h"
#include "platform/storage/StoreWal.h"

namespace ostrel::test {
namespace {

namespace fs = std::filesystem;

fs::path WithSuffix(fs::path path, const char* suffix) {
    return path += suffix;
}

// A store whose game was killed after raising the level to `level`, one commit a level, with a battle load's
// checkpoint at level 5: its log is left with every later commit in it, as a phone's killed app leaves it.
void KilledAtLevel(const fs::path& file, int level) {
    pid_t pid = fork();
    if (pid == 0) {
        StoreDatabase::OpenResult opened = StoreDatabase::Open(file);
        for (int i = 1; i <= level && opened.Ok(); ++i) {
            opened.database->Preferences().SetInt("BattlefieldLevel", i);
            if (i == 5) opened.database->Checkpoint();
        }
        _exit(opened.Ok() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(StoreWal::Inspect(WithSuffix(file, "-wal")).frames, 0u);
}

int StoredLevel(StoreDatabase& store) {
    return store.Preferences().GetInt("BattlefieldLevel", -1);
}

class StoreLogTest : public StoreFixture {};

TEST_F(StoreLogTest, AKilledGamesLogIsTakenWholeAndTheNoteFollowsEveryCommit) {
    KilledAtLevel(File(), 23);
    StoreWal::Contents wal = StoreWal::Inspect(WithSuffix(File(), "-wal"));
    bool damaged = false;
    std::optional<StoreMark::Note> note = StoreMark::Read(File(), damaged);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->state, StoreMark::State::Open);
    EXPECT_EQ(note->frames, wal.frames);
    EXPECT_EQ(note->salt1, wal.salt1);

    auto store = OpenHealthy();
    EXPECT_EQ(StoredLevel(*store), 23);
    // A clean stop copies the log into the file and removes it.
    store.reset();
    EXPECT_FALSE(fs::exists(WithSuffix(File(), "-wal")));
    EXPECT_EQ(StoreMark::Read(File(), damaged)->state, StoreMark::State::Closed);
    EXPECT_EQ(StoredLevel(*OpenHealthy()), 23);
}

// Another program that opens the store and closes it cleanly copies the log in and removes it (the kill
// test's integrity check does): nothing is lost, so nothing is set aside.
TEST_F(StoreLogTest, ALogRemovedByAnotherProgramsCleanCloseIsFine) {
    KilledAtLevel(File(), 12);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(fs::exists(WithSuffix(File(), "-wal")));
    EXPECT_EQ(StoredLevel(*OpenHealthy()), 12);
}

// Checkpoints at loads start the log over; the note follows, and a kill after that is still taken whole.
TEST_F(StoreLogTest, TheNoteFollowsTheLogThroughCheckpoints) {
    pid_t pid = fork();
    if (pid == 0) {
        StoreDatabase::OpenResult opened = StoreDatabase::Open(File());
        for (int i = 1; i <= 30 && opened.Ok(); ++i) {
            opened.database->Preferences().SetInt("BattlefieldLevel", i);
            if (i % 10 == 0) opened.database->Checkpoint();
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto store = OpenHealthy();
    EXPECT_EQ(StoredLevel(*store), 30);
}

struct BadLogCase {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& other)> make;
    const char* reason;
};
void PrintTo(const BadLogCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

const BadLogCase BAD_LOGS[] = {
    {"a log copied from another store",
     [](const fs::path& file, const fs::path& other) {
         fs::copy_file(WithSuffix(other, "-wal"), WithSuffix(file, "-wal"),
                       fs::copy_options::overwrite_existing);
     },
     "belongs to another store"},
    {"the log cut to 0 bytes",
     [](const fs::path& file, const fs::path&) { fs::resize_file(WithSuffix(file, "-wal"), 0); }, "has lost"},
    {"the log cut after its first frame",
     [](const fs::path& file, const fs::path&) { fs::resize_file(WithSuffix(file, "-wal"), 32 + 24 + 4096); },
     "cut back"},
    {"the log cut inside a frame",
     [](const fs::path& file, const fs::path&) { fs::resize_file(WithSuffix(file, "-wal"), 4000); },
     "has lost"},
    {"a byte of the log's header flipped",
     [](const fs::path& file, const fs::path&) {
         WriteBytes(WithSuffix(file, "-wal"), Flipped(ReadBytes(WithSuffix(file, "-wal")), 17));
     },
     "has lost"},
    {"a byte of the log's first frame flipped",
     [](const fs::path& file, const fs::path&) {
         WriteBytes(WithSuffix(file, "-wal"), Flipped(ReadBytes(WithSuffix(file, "-wal")), 32 + 24 + 100));
     },
     "has lost"},
};

class BadLogTest : public StoreLogTest, public ::testing::WithParamInterface<BadLogCase> {};

TEST_P(BadLogTest, IsSetAsideWithItsStoreAndNeverChangesTheProgressSilently) {
    const BadLogCase& c = GetParam();
    // This store was at level 10 when its game was killed; the other one reached 23.
    const fs::path other = Folder() / "other" / StoreDatabase::FILE_NAME;
    fs::create_directories(other.parent_path());
    KilledAtLevel(other, 23);
    KilledAtLevel(File(), 10);
    c.make(File(), other);
    const std::string mainBytes = ReadBytes(File()), walBytes = ReadBytes(WithSuffix(File(), "-wal"));
    const std::string markBytes = ReadBytes(StoreMark::PathFor(File()));
    ClearLog();

    StoreDatabase::OpenResult opened = StoreDatabase::Open(File());
    ASSERT_TRUE(opened.Ok()) << opened.error;
    ASSERT_FALSE(opened.keptAs.empty()) << "the log was taken: level " << StoredLevel(*opened.database);
    EXPECT_NE(opened.playerMessage.find(opened.keptAs.string()), std::string::npos);
    EXPECT_EQ(ReadBytes(opened.keptAs), mainBytes);
    EXPECT_EQ(ReadBytes(WithSuffix(opened.keptAs, "-wal")), walBytes);
    EXPECT_EQ(ReadBytes(StoreMark::PathFor(opened.keptAs)), markBytes);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find(c.reason), std::string::npos) << LogLines()[0];
    // Neither 23 nor 5, the level in the file without its log: a fresh store, which works and opens again as
    // healthy.
    EXPECT_EQ(StoredLevel(*opened.database), -1);
    EXPECT_TRUE(opened.database->Preferences().SetInt("BattlefieldLevel", 1));
    opened.database.reset();
    EXPECT_EQ(StoredLevel(*OpenHealthy()), 1);
}

INSTANTIATE_TEST_SUITE_P(Logs, BadLogTest, ::testing::ValuesIn(BAD_LOGS), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

} // namespace
} // namespace ostrel::test

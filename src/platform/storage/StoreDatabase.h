#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreBatch.h"
#include "platform/storage/StoreMark.h"

struct sqlite3;

namespace ostrel {

/// The one SQLite file that holds both stores, in WAL mode with synchronous NORMAL: a write committed
/// before a crash or a kill is there on the next start, and the file is never left torn. Single-threaded.
///
/// A commit never copies the log back into the file by itself (SQLite's automatic checkpoint, which
/// made one commit in about a thousand wait 10-25 ms): the game calls CheckpointIfLong where no frame
/// waits, at each battle's load. Only a log that grows to FORCED_CHECKPOINT_PAGES pages without one is
/// checkpointed by the commit that reaches it, so the log stays bounded whatever the caller does.
///
/// The log belongs to its database: after every commit the store notes the log's salts and committed
/// frames in "save.db-mark" (see `StoreMark`), and a clean stop copies the whole log into the file and
/// removes it. At open, a log that holds fewer committed frames than the note (cut short or damaged) or
/// that belongs to another store is damage like any other.
///
/// A write or commit that fails (a full device, an I/O error) is one log line, `false` to the caller,
/// and a call of the failure handler; the first batch after it first lets the resave handler write again
/// what the game holds in memory, so once space returns the next commit stores the whole current state.
class StoreDatabase {
public:
    /// Name of the store's file in the data folder.
    static constexpr const char* FILE_NAME = "save.db";

    /// How to open.
    struct Options {
        /// How long a write waits for another process holding the file's lock before it fails.
        int busyTimeoutMs = 2000;
    };

    /// What opening gave.
    struct OpenResult {
        std::unique_ptr<StoreDatabase> database; ///< the open store; empty only when no store could be had
        std::string error;                       ///< why `database` is empty
        std::string playerMessage;               ///< when an old file was set aside: what to tell the player
        std::filesystem::path keptAs;            ///< where that old file is now
        /// True when a store is open.
        bool Ok() const { return database != nullptr; }
    };

    /// A write or commit that failed.
    struct WriteFailure {
        int code = 0;            ///< SQLite's result code
        std::string message;     ///< SQLite's words, e.g. "database or disk is full"
        bool deviceFull = false; ///< the device has no room left
        bool first = false;      ///< the first failure since the store last held everything
    };

    /// Opens `file`, creating it when missing. A file of 1 to 511 bytes, one that is not a database, fails
    /// its quick check, has a header SQLite would open read-only, is foreign, has an unknown schema
    /// version or a table layout other than the game's, or whose log does not match its note, is renamed
    /// aside (see `StoreQuarantine`) and a fresh store is created; that is logged in one line and described
    /// in `playerMessage`. An empty file is a first start. A file that merely cannot be read now (locked,
    /// I/O error, no write permission) is left alone and reported in `error`. Never throws.
    static OpenResult Open(const std::filesystem::path& file, const Options& options);
    /// Opens with the default options.
    static OpenResult Open(const std::filesystem::path& file) { return Open(file, Options{}); }
    /// Opens FILE_NAME in the data folder `folder` (which must exist).
    static OpenResult OpenInFolder(const std::filesystem::path& folder) { return Open(folder / FILE_NAME); }

    /// Commits a batch still open, then copies the whole log into the file and closes it (SQLite removes
    /// the log), noting each step.
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    /// The device preferences.
    PreferencesStore& Preferences() { return *_preferences; }
    /// The typed save store.
    SaveStore& Saves() { return *_saves; }
    /// Starts a batch of writes committed together when it goes out of scope.
    StoreBatch Batch() { return StoreBatch(*this); }
    /// Copies the committed log into the database file now (a passive checkpoint, which never waits
    /// for a reader or a writer) and, when all of it was copied, starts the log again, so the next
    /// commit pays neither; false with one log line when SQLite refuses or a batch is open.
    bool Checkpoint();
    /// Checkpoint once the log holds LOAD_CHECKPOINT_PAGES pages, else nothing (true): what a load calls,
    /// so that most loads pay nothing and a long log is still copied at a load, never in a commit.
    bool CheckpointIfLong() { return _logPages < LOAD_CHECKPOINT_PAGES || Checkpoint(); }
    /// Pages in the write-ahead log after the last commit (0 once checkpointed).
    int LogPages() const { return _logPages; }
    /// Log size at which CheckpointIfLong checkpoints (SQLite's own automatic threshold).
    static constexpr int LOAD_CHECKPOINT_PAGES = 1000;
    /// Log size at which a commit checkpoints after all (about 40 MB of 4 KB pages).
    static constexpr int FORCED_CHECKPOINT_PAGES = 10000;

    /// The file this store lives in.
    const std::filesystem::path& File() const { return _file; }
    /// Called as each transaction of any store commits (no listener by default). The browser build copies
    /// the file to the page's persistent storage some time after; a listener must not touch the store.
    static void SetCommitListener(void (*listener)());
    /// The journal the store keeps: "wal", or "delete" in the browser, whose files live in memory and
    /// reach persistent storage as whole copies (one file, always whole between two frames).
    static const char* JournalMode();

    /// Called after every failed write or commit (its log line is written already); none by default.
    void SetFailureHandler(std::function<void(const WriteFailure&)> handler) {
        _onFailure = std::move(handler);
    }
    /// Called inside the first batch begun after a failed write, so the game writes what it holds again.
    void SetResaveHandler(std::function<void()> handler) { _onResave = std::move(handler); }
    /// True from a failed write until a batch that resaved commits.
    bool WritesLost() const { return _writesLost; }
    /// Failed writes and commits since the store was opened.
    int FailedWrites() const { return _failedWrites; }
    /// What the stores report of each write they make outside a batch, and of failed ones inside it.
    void NoteWrite(int code);

private:
    friend class StoreBatch;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    StoreDatabase(std::filesystem::path file, Connection connection);
    void BeginBatch();
    bool EndBatch();
    void Failed(int code, const std::string& message);
    static int OnCommitted(void* self, sqlite3* db, const char* name, int pages);
    static int OnCommitting(void*);
    void StartMark(bool walHasFrames, uint32_t salt1, uint32_t salt2, uint32_t frames);
    void NoteLog(StoreMark::State state, int frames);
    std::filesystem::path WalPath() const;

    std::filesystem::path _file;
    // Declared before the stores so it closes after their statements are finalised.
    Connection _connection;
    std::unique_ptr<PreferencesStore> _preferences;
    std::unique_ptr<SaveStore> _saves;
    int _batchDepth = 0;
    bool _transactionBegun = false;
    bool _resaving = false;
    int _logPages = 0;
    StoreMark _mark;
    std::optional<std::pair<uint32_t, uint32_t>> _salts; // the log's, once read; unknown after a restart
    std::function<void(const WriteFailure&)> _onFailure;
    std::function<void()> _onResave;
    bool _writesLost = false;
    int _failedWrites = 0;
};

} // namespace ostrel

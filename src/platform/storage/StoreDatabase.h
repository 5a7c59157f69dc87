#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreBatch.h"

struct sqlite3;

namespace ostrel {

/// The one SQLite file that holds both stores, in WAL mode with synchronous NORMAL: a write committed
/// before a crash or a kill is there on the next start, and the file is never left torn. Single-threaded.
///
/// A commit never copies the log back into the file by itself (SQLite's automatic checkpoint, which
/// made one commit in about a thousand wait 10-25 ms): the game calls CheckpointIfLong where no frame
/// waits, at each battle's load. Only a log that grows to FORCED_CHECKPOINT_PAGES pages without one is
/// checkpointed by the commit that reaches it, so the log stays bounded whatever the caller does.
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

    /// Opens `file`, creating it when missing. A file that is not a database, fails its quick check, is
    /// foreign or has an unknown schema version is renamed aside (see `StoreQuarantine`) and a fresh store
    /// is created; that is logged in one line and described in `playerMessage`. A file that merely cannot
    /// be read now (locked, I/O error) is left alone and reported in `error`. Never throws.
    static OpenResult Open(const std::filesystem::path& file, const Options& options);
    /// Opens with the default options.
    static OpenResult Open(const std::filesystem::path& file) { return Open(file, Options{}); }
    /// Opens FILE_NAME in the data folder `folder` (which must exist).
    static OpenResult OpenInFolder(const std::filesystem::path& folder) { return Open(folder / FILE_NAME); }

    /// Commits a batch still open, then closes the file (checkpointing its WAL).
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

private:
    friend class StoreBatch;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    StoreDatabase(std::filesystem::path file, Connection connection);
    void BeginBatch();
    bool EndBatch();
    static int OnCommitted(void* self, sqlite3* db, const char* name, int pages);
    static int OnCommitting(void*);

    std::filesystem::path _file;
    // Declared before the stores so it closes after their statements are finalised.
    Connection _connection;
    std::unique_ptr<PreferencesStore> _preferences;
    std::unique_ptr<SaveStore> _saves;
    int _batchDepth = 0;
    bool _transactionBegun = false;
    int _logPages = 0;
};

} // namespace ostrel

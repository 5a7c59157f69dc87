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
    /// The file this store lives in.
    const std::filesystem::path& File() const { return _file; }

private:
    friend class StoreBatch;
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    StoreDatabase(std::filesystem::path file, Connection connection);
    void BeginBatch();
    bool EndBatch();

    std::filesystem::path _file;
    // Declared before the stores so it closes after their statements are finalised.
    Connection _connection;
    std::unique_ptr<PreferencesStore> _preferences;
    std::unique_ptr<SaveStore> _saves;
    int _batchDepth = 0;
    bool _transactionBegun = false;
};

} // namespace ostrel

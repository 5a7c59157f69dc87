#include "platform/storage/StoreDatabase.h"

#include <chrono>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/SqlStatement.h"
#include "platform/storage/StoreQuarantine.h"
#include "platform/storage/StoreSchema.h"

namespace ostrel {

namespace {
void (*commitListener)() = nullptr;

struct Attempt {
    std::unique_ptr<sqlite3, void (*)(sqlite3*)> db{nullptr, [](sqlite3* d) { sqlite3_close_v2(d); }};
    StoreSchema::Check check;
};

// Opens and inspects without changing a byte of the file: no journal-mode switch yet, and no checkpoint
// on close, so a file found damaged is set aside exactly as it was (its WAL included).
Attempt OpenAndInspect(const std::filesystem::path& file, int busyTimeoutMs) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.db.reset(raw);
    if (rc != SQLITE_OK) {
        attempt.check = {StoreSchema::State::Unreadable,
                         std::string("could not be opened: ") +
                             (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))};
        return attempt;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    sqlite3_extended_result_codes(raw, 1);
    attempt.check = StoreSchema::Inspect(raw);
    if (attempt.check.state != StoreSchema::State::Damaged && sqlite3_db_readonly(raw, "main") == 1)
        attempt.check = {StoreSchema::State::Unreadable, "can only be opened read-only"};
    return attempt;
}

// Turns on the journal that makes every commit atomic against a kill, then creates the tables if needed.
bool Prepare(sqlite3* db, bool create, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    const std::string pragma = std::string("PRAGMA journal_mode = ") + StoreDatabase::JournalMode();
    if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    // Without shared memory (some network file systems) SQLite keeps its rollback journal, which is still
    // atomic; only the write speed suffers, so this is worth a warning, not a refusal.
    if (mode != StoreDatabase::JournalMode())
        Log::Warning("storage: WAL journal unavailable (journal mode \"" + mode + "\")");
    if (SqlStatement::Execute(db, "PRAGMA synchronous = NORMAL") != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (create && !StoreSchema::Create(db, error)) return false;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}
} // namespace

void StoreDatabase::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

StoreDatabase::StoreDatabase(std::filesystem::path file, Connection connection)
    : _file(std::move(file)), _connection(std::move(connection)),
      _preferences(std::make_unique<PreferencesStore>(_connection.get())),
      _saves(std::make_unique<SaveStore>(_connection.get())) {
    // Takes the place of SQLite's automatic checkpoint (which is a commit hook of the same kind).
    sqlite3_wal_hook(_connection.get(), &StoreDatabase::OnCommitted, this);
    sqlite3_commit_hook(_connection.get(), &StoreDatabase::OnCommitting, nullptr);
}

void StoreDatabase::SetCommitListener(void (*listener)()) {
    commitListener = listener;
}

const char* StoreDatabase::JournalMode() {
#ifdef __EMSCRIPTEN__
    return "delete";
#else
    return "wal";
#endif
}

int StoreDatabase::OnCommitting(void*) {
    if (commitListener) commitListener();
    return 0; // let the commit go on
}

int StoreDatabase::OnCommitted(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<StoreDatabase*>(self);
    store->_logPages = pages;
    if (pages >= FORCED_CHECKPOINT_PAGES &&
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
        store->_logPages = 0;
    return SQLITE_OK;
}

bool StoreDatabase::Checkpoint() {
    if (_logPages == 0) return true;
    if (_batchDepth > 0) {
        Log::Error("storage: checkpoint asked for inside a batch of writes; left for the next one");
        return false;
    }
    sqlite3* db = _connection.get();
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) != SQLITE_OK) {
        Log::Error(std::string("storage: checkpoint failed: ") + sqlite3_errmsg(db));
        return false;
    }
    if (logged > copied) {
        _logPages = logged;
        return true;
    }
    // Every page is in the file, so the next commit writes the log from its start, and syncs its new
    // header (a few ms). One write of the schema version, unchanged, makes that happen here instead.
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(StoreSchema::VERSION);
    if (SqlStatement::Execute(db, rewrite.c_str()) != SQLITE_OK)
        Log::Warning(std::string("storage: could not restart the log after a checkpoint: ") +
                     sqlite3_errmsg(db));
    _logPages = 0; // that one page is the store's own, not worth the next checkpoint
    return true;
}

StoreDatabase::~StoreDatabase() {
    while (_batchDepth > 0)
        EndBatch();
}

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& file, const Options& options) {
    OpenResult result;
    Attempt attempt = OpenAndInspect(file, options.busyTimeoutMs);
    if (attempt.check.state == StoreSchema::State::Damaged) {
        std::string reason = attempt.check.reason;
        attempt.db.reset();
        StoreQuarantine::Result moved = StoreQuarantine::MoveAside(file, std::chrono::system_clock::now());
        if (!moved.Ok()) {
            result.error = "store " + file.string() + " " + reason + " and could not be set aside (" +
                           moved.error + "); it was left untouched";
            Log::Error("storage: " + result.error);
            return result;
        }
        result.keptAs = moved.keptAs;
        result.playerMessage =
            "Your saved progress could not be read, so a new save was started. The old save "
            "was kept as " +
            moved.keptAs.string() + ".";
        Log::Error("storage: " + file.string() + " " + reason + "; kept it as " + moved.keptAs.string() +
                   " and started a fresh store");
        attempt = OpenAndInspect(file, options.busyTimeoutMs);
    }

    const StoreSchema::State state = attempt.check.state;
    if (state != StoreSchema::State::Empty && state != StoreSchema::State::Current) {
        result.error = "store " + file.string() + " " + attempt.check.reason;
        Log::Error("storage: " + result.error);
        return result;
    }
    std::string error;
    if (!Prepare(attempt.db.get(), state == StoreSchema::State::Empty, error)) {
        result.error = "store " + file.string() + " could not be set up: " + error;
        Log::Error("storage: " + result.error);
        return result;
    }
    result.database.reset(new StoreDatabase(file, Connection(attempt.db.release())));
    return result;
}

// ---- batches

void StoreDatabase::BeginBatch() {
    if (_batchDepth++ > 0) return;
    // IMMEDIATE takes the write lock now, so a busy file fails here and not half-way through the batch.
    _transactionBegun = SqlStatement::Execute(_connection.get(), "BEGIN IMMEDIATE") == SQLITE_OK;
    if (!_transactionBegun)
        Log::Error(std::string("storage: cannot begin a batch, writing one by one: ") +
                   sqlite3_errmsg(_connection.get()));
}

bool StoreDatabase::EndBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return true;
    if (!_transactionBegun) return true;
    _transactionBegun = false;
    sqlite3* db = _connection.get();
    // SQLite rolls a transaction back by itself after some errors (disk full, I/O); the failing write was
    // logged then, but the writes before it are gone too, and the caller must hear of it.
    if (sqlite3_get_autocommit(db)) {
        Log::Error("storage: a batch was rolled back after a failed write; its earlier writes are lost");
        return false;
    }
    if (SqlStatement::Execute(db, "COMMIT") == SQLITE_OK) return true;
    Log::Error(std::string("storage: cannot commit a batch, its writes are lost: ") + sqlite3_errmsg(db));
    if (!sqlite3_get_autocommit(db)) SqlStatement::Execute(db, "ROLLBACK");
    return false;
}

} // namespace ostrel

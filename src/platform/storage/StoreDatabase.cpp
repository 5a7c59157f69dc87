#include "platform/storage/StoreDatabase.h"

#include <algorithm>
#include <chrono>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/SqlStatement.h"
#include "platform/storage/StoreQuarantine.h"
#include "platform/storage/StoreSchema.h"
#include "platform/storage/StoreWal.h"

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
    if (StoreSchema::Check bytes = StoreSchema::InspectFile(file);
        bytes.state == StoreSchema::State::Damaged) {
        attempt.check = bytes;
        return attempt;
    }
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

// SQLite says "disk I/O error" when it cannot even make the store's shared-memory file on a full device.
std::string FullDeviceNote(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::space_info space = std::filesystem::space(file.parent_path(), ec);
    return !ec && space.available < 64 * 1024 ? " (the device is full)" : "";
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path path = file;
    path += suffix;
    return path;
}

// Whether the log beside a store SQLite found healthy is the one its note says: the same salts and at
// least the noted frames (more when a kill fell between a commit and its note). Empty when it is.
std::string CheckLog(const std::filesystem::path& file, const StoreWal::Contents& wal) {
    bool damagedNote = false;
    std::optional<StoreMark::Note> note = StoreMark::Read(file, damagedNote);
    if (damagedNote)
        Log::Warning("storage: " + StoreMark::PathFor(file).string() + " is not a readable note; the log " +
                     "beside the store is taken as it is");
    if (!note) return {}; // a store written before the note existed, or the first start
    using State = StoreMark::State;
    const bool copied = note->state != State::Open; // the file itself held everything at the note
    if (wal.frames == 0) {
        // A log removed by a clean close (ours or another program's) took nothing with it; one still
        // there but empty, cut or with a broken header lost the frames the note counts.
        if (!wal.present || copied || note->frames == 0) return {};
        return "has lost " + std::to_string(note->frames) + " committed frames of its write-ahead log (" +
               std::to_string(wal.bytes) + " bytes left)";
    }
    if (wal.salt1 == note->salt1 && wal.salt2 == note->salt2) {
        if (wal.frames >= note->frames) return {};
        return "has a write-ahead log cut back from " + std::to_string(note->frames) + " to " +
               std::to_string(wal.frames) + " committed frames";
    }
    // A log that started over after a full copy counts its first salt on by one; after a fresh start
    // any salts are ours.
    if (note->state == State::Fresh) return {};
    if ((note->state == State::Copied || note->state == State::Closing) && wal.salt1 == note->salt1 + 1)
        return {};
    return "has a write-ahead log that belongs to another store";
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
      _preferences(std::make_unique<PreferencesStore>(_connection.get(), this)),
      _saves(std::make_unique<SaveStore>(_connection.get(), this)) {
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
    store->NoteLog(StoreMark::State::Open, pages);
    int logged = 0, copied = 0;
    if (pages >= FORCED_CHECKPOINT_PAGES &&
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) == SQLITE_OK) {
        store->_logPages = 0;
        if (logged <= copied) store->NoteLog(StoreMark::State::Copied, logged);
    }
    return SQLITE_OK;
}

std::filesystem::path StoreDatabase::WalPath() const {
    return WithSuffix(_file, "-wal");
}

// The note after a commit or a checkpoint. The salts are read from the log's header only when they may
// have changed: at the first commit, and at the first after a log copied whole (SQLite then starts over).
void StoreDatabase::NoteLog(StoreMark::State state, int frames) {
    if (!_mark.IsOpen()) return;
    if (!_salts) {
        uint32_t salt1 = 0, salt2 = 0;
        if (!StoreWal::ReadSalts(WalPath(), salt1, salt2)) return;
        _salts = {salt1, salt2};
    }
    if (!_mark.Write({state, _salts->first, _salts->second, static_cast<uint32_t>(std::max(frames, 0))}))
        Log::Warning("storage: cannot write " + StoreMark::PathFor(_file).string());
    if (state == StoreMark::State::Copied) _salts.reset();
}

void StoreDatabase::StartMark(bool walHasFrames, uint32_t salt1, uint32_t salt2, uint32_t frames) {
    std::string error;
    if (!_mark.Open(_file, error)) {
        Log::Warning("storage: cannot open " + StoreMark::PathFor(_file).string() + " (" + error +
                     "); the log is not noted this run");
        return;
    }
    if (walHasFrames) {
        _salts = {salt1, salt2};
        _mark.Write({StoreMark::State::Open, salt1, salt2, frames});
        _logPages = static_cast<int>(frames);
        return;
    }
    // No log of ours yet: the next to start is ours, and one write starts it now, so that its salts are
    // noted at once rather than at the game's first commit.
    _mark.Write({StoreMark::State::Fresh, 0, 0, 0});
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(StoreSchema::VERSION);
    SqlStatement::Execute(_connection.get(), rewrite.c_str());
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
    NoteLog(StoreMark::State::Copied, logged);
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
    if (!_mark.IsOpen()) return;
    // A clean stop leaves no log: a log found at the next start can only be a kill's, and is checked.
    const StoreMark::Note before = _mark.Last();
    _mark.Write({StoreMark::State::Closing, before.salt1, before.salt2, before.frames});
    int logged = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logged, &copied) ==
        SQLITE_OK)
        _mark.Write({StoreMark::State::Closed, 0, 0, 0});
    else
        _mark.Write(before);
}

void StoreDatabase::NoteWrite(int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_DONE || primary == SQLITE_ROW) return;
    Failed(code, sqlite3_errstr(code));
}

void StoreDatabase::Failed(int code, const std::string& message) {
    ++_failedWrites;
    WriteFailure failure{code, message, (code & 0xff) == SQLITE_FULL, !_writesLost};
    _writesLost = true;
    if (_onFailure) _onFailure(failure);
}

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& file, const Options& options) {
    OpenResult result;
    // The log as it was left, read before SQLite opens the store (which creates an empty log if none).
    StoreWal::Contents wal = StoreWal::Inspect(WithSuffix(file, "-wal"));
    Attempt attempt = OpenAndInspect(file, options.busyTimeoutMs);
    std::string damage = attempt.check.state == StoreSchema::State::Damaged ? attempt.check.reason : "";
    // An empty file beside a log is a first start whose tables were still all in the log.
    if (attempt.check.state == StoreSchema::State::Current ||
        attempt.check.state == StoreSchema::State::Empty)
        damage = CheckLog(file, wal);
    if (!damage.empty()) {
        attempt.db.reset();
        StoreQuarantine::Result moved = StoreQuarantine::MoveAside(file, std::chrono::system_clock::now());
        if (!moved.Ok()) {
            result.error = "store " + file.string() + " " + damage + " and could not be set aside (" +
                           moved.error + "); it was left untouched";
            Log::Error("storage: " + result.error);
            return result;
        }
        result.keptAs = moved.keptAs;
        result.playerMessage =
            "Your saved progress could not be read, so a new save was started. The old save "
            "was kept as " +
            moved.keptAs.string() + ".";
        Log::Error("storage: " + file.string() + " " + damage + "; kept it as " + moved.keptAs.string() +
                   " and started a fresh store");
        attempt = OpenAndInspect(file, options.busyTimeoutMs);
        wal = {};
    }

    const StoreSchema::State state = attempt.check.state;
    if (state != StoreSchema::State::Empty && state != StoreSchema::State::Current) {
        result.error = "store " + file.string() + " " + attempt.check.reason + FullDeviceNote(file);
        Log::Error("storage: " + result.error);
        return result;
    }
    std::string error;
    if (!Prepare(attempt.db.get(), state == StoreSchema::State::Empty, error)) {
        result.error = "store " + file.string() + " could not be set up: " + error + FullDeviceNote(file);
        Log::Error("storage: " + result.error);
        return result;
    }
    result.database.reset(new StoreDatabase(file, Connection(attempt.db.release())));
    const bool walUsed = state == StoreSchema::State::Current && wal.frames > 0;
    result.database->StartMark(walUsed, wal.salt1, wal.salt2, wal.frames);
    return result;
}

// ---- batches

void StoreDatabase::BeginBatch() {
    if (_batchDepth++ > 0) return;
    // IMMEDIATE takes the write lock now, so a busy file fails here and not half-way through the batch.
    _transactionBegun = SqlStatement::Execute(_connection.get(), "BEGIN IMMEDIATE") == SQLITE_OK;
    if (!_transactionBegun) {
        Log::Error(std::string("storage: cannot begin a batch, writing one by one: ") +
                   sqlite3_errmsg(_connection.get()));
        return;
    }
    // Writes were lost since the last good commit: what the game holds goes into this batch again.
    if (_writesLost && _onResave) {
        _resaving = true;
        _onResave();
    }
}

bool StoreDatabase::EndBatch() {
    if (_batchDepth == 0 || --_batchDepth > 0) return true;
    if (!_transactionBegun) return true;
    _transactionBegun = false;
    const bool resaved = _resaving;
    _resaving = false;
    sqlite3* db = _connection.get();
    // SQLite rolls a transaction back by itself after some errors (disk full, I/O); the failing write was
    // logged then, but the writes before it are gone too, and the caller must hear of it.
    if (sqlite3_get_autocommit(db)) {
        Log::Error("storage: a batch was rolled back after a failed write; its earlier writes are lost");
        Failed(SQLITE_ABORT_ROLLBACK, "a batch was rolled back after a failed write");
        return false;
    }
    if (int rc = SqlStatement::Execute(db, "COMMIT"); rc == SQLITE_OK) {
        if (resaved) _writesLost = false;
        return true;
    } else {
        const std::string message = sqlite3_errmsg(db);
        Log::Error("storage: cannot commit a batch, its writes are lost: " + message);
        if (!sqlite3_get_autocommit(db)) SqlStatement::Execute(db, "ROLLBACK");
        Failed(rc, message);
    }
    return false;
}

} // namespace ostrel

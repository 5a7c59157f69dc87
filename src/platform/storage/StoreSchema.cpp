#include "platform/storage/StoreSchema.h"

#include <fstream>
#include <system_error>

#include <sqlite3.h>

#include "platform/storage/SqlStatement.h"

namespace ostrel {

namespace {
// Plain SQLite calls instead of SqlStatement: on a foreign or broken file even preparing fails, and that
// is an expected verdict here, not something to log.
int QueryFirst(sqlite3* db, const char* sql, int64_t* number, std::string* text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && number) *number = sqlite3_column_int64(statement, 0);
        if (rc == SQLITE_ROW && text) {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            *text = value ? reinterpret_cast<const char*>(value) : "";
        }
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreSchema::Check Failure(sqlite3* db, int rc) {
    if (IsDamage(rc))
        return {StoreSchema::State::Damaged,
                std::string("is not a readable database (") + sqlite3_errstr(rc) + ")"};
    return {StoreSchema::State::Unreadable, std::string("could not be read: ") + sqlite3_errmsg(db)};
}
} // namespace

StoreSchema::Check StoreSchema::Inspect(sqlite3* db) {
    int64_t tables = 0, applicationId = 0, version = 0, ours = 0;
    if (int rc = QueryFirst(db, "SELECT count(*) FROM sqlite_master", &tables, nullptr); rc != SQLITE_OK)
        return Failure(db, rc);

    std::string verdict;
    if (int rc = QueryFirst(db, "PRAGMA quick_check(1)", nullptr, &verdict); rc != SQLITE_OK)
        return Failure(db, rc);
    if (verdict != "ok") return {State::Damaged, "failed its integrity check (" + verdict + ")"};

    if (int rc = QueryFirst(db, "PRAGMA application_id", &applicationId, nullptr); rc != SQLITE_OK)
        return Failure(db, rc);
    if (int rc = QueryFirst(db, "PRAGMA user_version", &version, nullptr); rc != SQLITE_OK)
        return Failure(db, rc);
    if (tables == 0 && applicationId == 0 && version == 0) return {State::Empty, {}};
    if (applicationId != APPLICATION_ID)
        return {State::Damaged, "belongs to another program (foreign schema)"};
    // No older layout exists yet; when VERSION grows, older files are migrated here instead of set aside.
    if (version != VERSION) return {State::Damaged, "has unknown schema version " + std::to_string(version)};

    // The tables must be exactly the ones Create makes: a changed letter in a stored CREATE text passes
    // SQLite's checks, and then the game's statements fail to prepare and nothing can be loaded or saved.
    if (int rc = QueryFirst(db,
                            "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                            "('preferences', 'saves')",
                            &ours, nullptr);
        rc != SQLITE_OK)
        return Failure(db, rc);
    if (ours != 2) return {State::Damaged, "lacks the store's tables"};
    std::string layout;
    if (int rc = QueryFirst(db,
                            "SELECT group_concat(type || ' ' || name || ' ' || tbl_name || ': ' || "
                            "coalesce(sql, ''), char(10)) FROM (SELECT * FROM sqlite_master ORDER BY name)",
                            nullptr, &layout);
        rc != SQLITE_OK)
        return Failure(db, rc);
    if (layout != ExpectedLayout()) return {State::Damaged, "has a table layout other than the game's"};
    return {State::Current, {}};
}

const std::string& StoreSchema::ExpectedLayout() {
    static const std::string layout = std::string("table preferences preferences: ") + PREFERENCES_TABLE +
                                      "\ntable saves saves: " + SAVES_TABLE;
    return layout;
}

StoreSchema::Check StoreSchema::InspectFile(const std::filesystem::path& file) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return {State::Empty, {}};
    // The smallest database is one page of 512 bytes; anything shorter was never a store, or was cut.
    if (size < 512)
        return {State::Damaged, "is too short to be a database (" + std::to_string(size) +
                                    (size == 1 ? " byte)" : " bytes)")};
    std::ifstream in(file, std::ios::binary);
    char header[100] = {};
    if (!in.read(header, sizeof header)) return {State::Unreadable, "could not be read"};
    // Bytes 18 and 19 are the file format's write and read versions, 1 or 2; SQLite opens a file with a
    // higher write version read-only, which for our own store can only be damage.
    if (std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16)) {
        for (int at : {18, 19}) {
            const int version = static_cast<unsigned char>(header[at]);
            if (version != 1 && version != 2)
                return {State::Damaged, "has a damaged header (byte " + std::to_string(at) + " is " +
                                            std::to_string(version) + ")"};
        }
    }
    return {State::Current, {}};
}

bool StoreSchema::Create(sqlite3* db, std::string& error) {
    // The value column of preferences has no declared type on purpose: SQLite then keeps every value
    // exactly as bound (a text "007" stays a text), while `kind` says which getter may read it.
    const std::string sql = std::string("BEGIN IMMEDIATE;") + PREFERENCES_TABLE + ";" + SAVES_TABLE +
                            ";PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                            ";PRAGMA user_version = " + std::to_string(VERSION) + ";COMMIT;";
    if (SqlStatement::Execute(db, sql.c_str()) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) SqlStatement::Execute(db, "ROLLBACK");
    return false;
}

} // namespace ostrel

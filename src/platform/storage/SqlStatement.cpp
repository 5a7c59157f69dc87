/*
 * Wraps one prepared SQLite statement, which is prepared in the constructor, then bound, stepped,
 * read and reset for each use, and finalized in the destructor. When preparing fails, the
 * statement stays null and its error text is kept; Step then returns SQLITE_MISUSE, so callers
 * meet the failure in their usual result check. Column values may be read only after Step has
 * returned SQLITE_ROW and before the next step or reset.
 */
#include "platform/storage/SqlStatement.h"

#include <cstring>

#include <sqlite3.h>

#include "platform/core/Log.h"

namespace ostrel {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) : _db(db) {
    // PERSISTENT tells SQLite the statement is kept for the whole run, so it sizes its memory for reuse.
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr);
    if (rc != SQLITE_OK) {
        // Copied at once, because later calls on the same connection replace SQLite's message.
        _prepareError = sqlite3_errmsg(db);
        Log::Error(std::string("storage: cannot prepare \"") + sql + "\": " + _prepareError);
        sqlite3_finalize(_statement);
        _statement = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(_statement);
}

void SqlStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
}
void SqlStatement::Bind(int index, double value) {
    sqlite3_bind_double(_statement, index, value);
}
void SqlStatement::BindNull(int index) {
    sqlite3_bind_null(_statement, index);
}

void SqlStatement::Bind(int index, std::string_view value) {
    // A null data pointer would bind SQL NULL; an empty key or text must stay an empty text.
    const char* data = value.data() ? value.data() : "";
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must
    // outlive the stepping that follows.
    sqlite3_bind_text64(_statement, index, data, value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int SqlStatement::Step() {
    return _statement ? sqlite3_step(_statement) : SQLITE_MISUSE;
}

int SqlStatement::Finish() {
    int rc = Step();
    // Rows are thrown away; the loop ends at SQLITE_DONE or at the first error, which is returned.
    while (rc == SQLITE_ROW)
        rc = Step();
    return rc;
}

int SqlStatement::ColumnType(int index) const {
    return sqlite3_column_type(_statement, index);
}
int64_t SqlStatement::ColumnInt(int index) const {
    return sqlite3_column_int64(_statement, index);
}
double SqlStatement::ColumnDouble(int index) const {
    return sqlite3_column_double(_statement, index);
}

std::string SqlStatement::ColumnText(int index) const {
    const unsigned char* text = sqlite3_column_text(_statement, index);
    // Asked for after the text, since fetching the text may convert the value and change its byte
    // count. Using the size also keeps zero bytes inside the text.
    int size = sqlite3_column_bytes(_statement, index);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool SqlStatement::ColumnTextEquals(int index, std::string_view value) const {
    const unsigned char* text = sqlite3_column_text(_statement, index);
    size_t size = static_cast<size_t>(sqlite3_column_bytes(_statement, index));
    // An empty column may give a null pointer, so memcmp is skipped at size 0; a NULL column
    // therefore equals an empty value.
    return size == value.size() && (size == 0 || std::memcmp(text, value.data(), size) == 0);
}

std::string SqlStatement::ErrorMessage() const {
    return _statement ? std::string(sqlite3_errmsg(_db)) : "statement not prepared: " + _prepareError;
}

int SqlStatement::Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void SqlStatement::Reset() {
    if (!_statement) return;
    sqlite3_reset(_statement);
    // sqlite3_reset keeps the bindings, so they are cleared separately; otherwise the statement
    // would hold on to text pointers from the previous use.
    sqlite3_clear_bindings(_statement);
}

} // namespace ostrel

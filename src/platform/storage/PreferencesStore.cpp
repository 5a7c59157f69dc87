/*
 * Keeps typed preferences in one SQLite table, storing a kind number beside each value. The typed
 * getters go through Read, which passes the row to a callback only when the kind matches, so the
 * caller's default survives otherwise. The typed setters go through Write, which binds the row and
 * hands it to Execute; the deletes call Execute directly. The prepared statements are shared by
 * all calls, and a Run in each method resets its statement on the way out.
 */
#include "platform/storage/PreferencesStore.h"

#include <limits>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {

namespace {
std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
} // namespace

// The preferences table must exist by now, because SQLite resolves table names while preparing and
// a statement that failed to prepare fails on every run.
PreferencesStore::PreferencesStore(sqlite3* db, StoreDatabase* owner)
    : _owner(owner), _select(db, "SELECT kind, value FROM preferences WHERE key = ?1"),
      _upsert(db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"),
      _has(db, "SELECT 1 FROM preferences WHERE key = ?1"),
      _delete(db, "DELETE FROM preferences WHERE key = ?1"), _deleteAll(db, "DELETE FROM preferences") {}

// ---- reads

bool PreferencesStore::Read(std::string_view key, Kind kind,
                            const std::function<void(const SqlStatement&)>& onValue) const {
    SqlStatement::Run run(_select);
    _select.Bind(1, key);
    int rc = _select.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("storage: cannot read preference " + Quoted(key) + ": " + _select.ErrorMessage());
        return false;
    }
    // The kind is checked before the value is touched, as SQLite would silently convert between
    // types. A key stored by SetFloat has kind 2, so GetInt, which asks for 1, stops here.
    if (_select.ColumnInt(0) != static_cast<int64_t>(kind)) {
        Log::Warning("storage: preference " + Quoted(key) + " holds another type; reading the default");
        return false;
    }
    // The callback must copy what it needs, because the row is gone once the Run resets the
    // statement.
    onValue(_select);
    return true;
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    int64_t stored = defaultValue;
    // Read's result can be ignored: on a missing key, another kind or an error the callback never
    // runs and stored still holds the default.
    Read(key, Kind::Int, [&](const SqlStatement& row) { stored = row.ColumnInt(1); });
    // Only SetInt writes this kind, so a value outside 32 bits means someone else edited the file.
    if (stored < std::numeric_limits<int32_t>::min() || stored > std::numeric_limits<int32_t>::max())
        return defaultValue;
    return static_cast<int32_t>(stored);
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    Read(key, Kind::Float, [&](const SqlStatement& row) {
        // SQLite turns a bound NaN into NULL; a float row holding NULL is therefore a stored NaN.
        value = row.ColumnType(1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(row.ColumnDouble(1));
    });
    return value;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    Read(key, Kind::Text, [&](const SqlStatement& row) { value = row.ColumnText(1); });
    return value;
}

// Looks at the key alone, so a value of any kind counts. A read error is logged and then answers
// false, just like an absent key.
bool PreferencesStore::HasKey(std::string_view key) const {
    SqlStatement::Run run(_has);
    _has.Bind(1, key);
    int rc = _has.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("storage: cannot read preference " + Quoted(key) + ": " + _has.ErrorMessage());
    return rc == SQLITE_ROW;
}

// ---- writes

bool PreferencesStore::Execute(SqlStatement& statement, std::string_view what, std::string_view key) {
    // The message is taken before the caller's Run resets the statement, and the owner hears the
    // result code of successes and failures alike.
    int rc = statement.Finish();
    if (_owner) _owner->NoteWrite(rc);
    if (rc == SQLITE_DONE) return true;
    Log::Error("storage: cannot " + std::string(what) + (key.empty() ? "" : " " + Quoted(key)) + ": " +
               statement.ErrorMessage());
    return false;
}

bool PreferencesStore::Write(std::string_view key, Kind kind,
                             const std::function<void(SqlStatement&)>& bindValue) {
    SqlStatement::Run run(_upsert);
    _upsert.Bind(1, key);
    _upsert.Bind(2, static_cast<int64_t>(kind));
    // Parameter 3 is left to the callback, which picks the SQLite type by the overload it binds
    // with.
    bindValue(_upsert);
    return Execute(_upsert, "write preference", key);
}

bool PreferencesStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, Kind::Int, [&](SqlStatement& s) { s.Bind(3, static_cast<int64_t>(value)); });
}

bool PreferencesStore::SetFloat(std::string_view key, float value) {
    return Write(key, Kind::Float, [&](SqlStatement& s) { s.Bind(3, static_cast<double>(value)); });
}

bool PreferencesStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, Kind::Text, [&](SqlStatement& s) { s.Bind(3, value); });
}

bool PreferencesStore::DeleteKey(std::string_view key) {
    SqlStatement::Run run(_delete);
    _delete.Bind(1, key);
    return Execute(_delete, "delete preference", key);
}

bool PreferencesStore::DeleteAll() {
    SqlStatement::Run run(_deleteAll);
    // The empty key makes Execute leave the key out of its log line.
    return Execute(_deleteAll, "delete all preferences", {});
}

} // namespace ostrel

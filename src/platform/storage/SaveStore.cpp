/*
 * Saves 32-bit numbers in one SQLite table, each with the name of its type. Plain integers and
 * enumerations share the same Save and Load, differing only in the type name they pass. Load
 * compares that name with the stored one and turns each outcome into a SaveResult, while writes
 * and deletes report their result code to the owner, if there is one, and return a bool.
 */
#include "platform/storage/SaveStore.h"

#include <limits>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {

namespace {
std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}
// Words a type for messages: "int" becomes "an integer", and a type called Mode becomes "a Mode".
std::string TypeLabel(std::string_view type) {
    return type == SaveStore::INT_TYPE ? std::string("an integer") : "a " + std::string(type);
}
} // namespace

SaveStore::SaveStore(sqlite3* db, StoreDatabase* owner)
    : _owner(owner), _select(db, "SELECT type, value FROM saves WHERE key = ?1"),
      _upsert(db, "INSERT OR REPLACE INTO saves (key, type, value) VALUES (?1, ?2, ?3)"),
      _exists(db, "SELECT 1 FROM saves WHERE key = ?1"), _delete(db, "DELETE FROM saves WHERE key = ?1"),
      _deleteAll(db, "DELETE FROM saves") {}

bool SaveStore::SetInt(std::string_view key, int32_t value) {
    return Save(key, INT_TYPE, value);
}
SaveResult<int32_t> SaveStore::GetInt(std::string_view key) const {
    return Load(key, INT_TYPE);
}

// Only WrongType is logged here: Load has already logged a StoreFailed, and a missing key is an
// ordinary case that quietly gives the default.
int32_t SaveStore::GetInt(std::string_view key, int32_t defaultValue) const {
    SaveResult<int32_t> loaded = Load(key, INT_TYPE);
    if (loaded.Error() == SaveError::WrongType) Log::Error("storage: " + loaded.Message());
    return loaded.ValueOr(defaultValue);
}

bool SaveStore::SetEnumValue(std::string_view key, std::string_view typeName, int32_t value) {
    // An enumeration stored as "int" would match the type check in GetInt and load as a plain
    // integer, so that name is refused before anything is written.
    if (typeName.empty() || typeName == INT_TYPE) {
        Log::Error("storage: cannot save " + Quoted(key) + ": \"" + std::string(typeName) +
                   "\" is not an enumeration type name");
        return false;
    }
    return Save(key, typeName, value);
}

SaveResult<int32_t> SaveStore::GetEnumValue(std::string_view key, std::string_view typeName) const {
    return Load(key, typeName);
}

// Returns from the first check that fails: no row, a read error, another type, then a number out
// of range. Only the read error is logged here; the others are left to the caller through the
// result.
SaveResult<int32_t> SaveStore::Load(std::string_view key, std::string_view type) const {
    SqlStatement::Run run(_select);
    _select.Bind(1, key);
    int rc = _select.Step();
    if (rc == SQLITE_DONE)
        return SaveResult<int32_t>::Failed(SaveError::Missing, "nothing saved under " + Quoted(key));
    if (rc != SQLITE_ROW) {
        std::string message = "cannot load " + Quoted(key) + ": " + _select.ErrorMessage();
        Log::Error("storage: " + message);
        return SaveResult<int32_t>::Failed(SaveError::StoreFailed, message);
    }
    if (!_select.ColumnTextEquals(0, type))
        return SaveResult<int32_t>::Failed(SaveError::WrongType, Quoted(key) + " holds " +
                                                                     TypeLabel(_select.ColumnText(0)) +
                                                                     ", not " + TypeLabel(type));
    int64_t value = _select.ColumnInt(1);
    // The column is read as 64 bits so that the range can be tested before narrowing. A stored
    // 3000000000 exceeds 2147483647 and is reported as WrongType, where a bare cast would give a
    // different number.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return SaveResult<int32_t>::Failed(SaveError::WrongType,
                                           Quoted(key) + " holds a number wider than 32 bits");
    return SaveResult<int32_t>::Loaded(static_cast<int32_t>(value));
}

bool SaveStore::Save(std::string_view key, std::string_view type, int32_t value) {
    SqlStatement::Run run(_upsert);
    _upsert.Bind(1, key);
    // The type is replaced together with the value, so saving over a key can change its type, and
    // loads under the former type then give WrongType.
    _upsert.Bind(2, type);
    _upsert.Bind(3, static_cast<int64_t>(value));
    const int rc = _upsert.Finish();
    if (_owner) _owner->NoteWrite(rc);
    if (rc == SQLITE_DONE) return true;
    Log::Error("storage: cannot save " + Quoted(key) + ": " + _upsert.ErrorMessage());
    return false;
}

bool SaveStore::KeyExists(std::string_view key) const {
    SqlStatement::Run run(_exists);
    _exists.Bind(1, key);
    int rc = _exists.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("storage: cannot look up " + Quoted(key) + ": " + _exists.ErrorMessage());
    return rc == SQLITE_ROW;
}

// Deleting a key that is not there still ends in SQLITE_DONE, so true means the statement ran, not
// that a row was removed.
bool SaveStore::DeleteKey(std::string_view key) {
    SqlStatement::Run run(_delete);
    _delete.Bind(1, key);
    const int rc = _delete.Finish();
    if (_owner) _owner->NoteWrite(rc);
    if (rc == SQLITE_DONE) return true;
    Log::Error("storage: cannot delete " + Quoted(key) + ": " + _delete.ErrorMessage());
    return false;
}

bool SaveStore::DeleteAll() {
    SqlStatement::Run run(_deleteAll);
    // The code is kept in rc because both the owner and the test below need it, and stepping again
    // would run the delete anew.
    const int rc = _deleteAll.Finish();
    if (_owner) _owner->NoteWrite(rc);
    if (rc == SQLITE_DONE) return true;
    Log::Error("storage: cannot delete every saved value: " + _deleteAll.ErrorMessage());
    return false;
}

} // namespace ostrel

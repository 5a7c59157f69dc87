#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/SqlStatement.h"

struct sqlite3;

namespace ostrel {

class StoreDatabase;

/// The device's preferences: integers, floats and texts by key, in one table of the store database.
/// Every write is committed before it returns (or joins the open `StoreBatch`); a failed write is one log
/// line and `false`, never an exception. Each key holds one value of one type: reading it as another
/// type gives the default, as a missing key does, plus a warning line.
class PreferencesStore {
public:
    /// Prepares the table's statements on an open store connection; `StoreDatabase` makes the one instance.
    PreferencesStore(sqlite3* db, StoreDatabase* owner = nullptr);

    /// The integer under `key`, or `defaultValue` when there is none.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    /// Stores an integer under `key`; false (and one log line) when the write failed.
    bool SetInt(std::string_view key, int32_t value);
    /// The float under `key`, or `defaultValue` when there is none.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// Stores a float under `key` (NaN and infinities included); false when the write failed.
    bool SetFloat(std::string_view key, float value);
    /// The text under `key`, or `defaultValue` when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    /// The text under `key`, or "" when there is none.
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    /// Stores a text under `key` (any bytes); false when the write failed.
    bool SetString(std::string_view key, std::string_view value);

    /// True when any value is stored under `key`.
    bool HasKey(std::string_view key) const;
    /// Removes the value under `key`, if any; false when the write failed.
    bool DeleteKey(std::string_view key);
    /// Removes every preference; the save store is left alone. False when the write failed.
    bool DeleteAll();

private:
    enum class Kind : int64_t { Int = 1, Float = 2, Text = 3 };

    bool Read(std::string_view key, Kind kind, const std::function<void(const SqlStatement&)>& onValue) const;
    bool Write(std::string_view key, Kind kind, const std::function<void(SqlStatement&)>& bindValue);
    bool Execute(SqlStatement& statement, std::string_view what, std::string_view key);

    StoreDatabase* _owner; // told of every write's result, so a failed one is never silent
    mutable SqlStatement _select;
    SqlStatement _upsert;
    mutable SqlStatement _has;
    SqlStatement _delete;
    SqlStatement _deleteAll;
};

} // namespace ostrel

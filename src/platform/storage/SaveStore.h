#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Field.h"
#include "platform/storage/SaveResult.h"
#include "platform/storage/SqlStatement.h"

struct sqlite3;

namespace ostrel {

class StoreDatabase;

/// The typed save store: 32-bit integers and enumeration values by key, each kept with its type so it
/// loads back only as that type. Writes are committed before they return (or join the open
/// `StoreBatch`); a failed write is one log line and `false`, a failed load a `SaveResult` that says why.
class SaveStore {
public:
    /// Type recorded for plain integers; no enumeration can be called this.
    static constexpr std::string_view INT_TYPE = "int";

    /// Prepares the table's statements on an open store connection; `StoreDatabase` makes the one instance.
    SaveStore(sqlite3* db, StoreDatabase* owner = nullptr);

    /// Saves a 32-bit integer under `key`, replacing whatever was there; false when the write failed.
    bool SetInt(std::string_view key, int32_t value);
    /// The integer under `key`; Missing, WrongType (an enumeration is there) or StoreFailed otherwise.
    SaveResult<int32_t> GetInt(std::string_view key) const;
    /// The integer under `key`, or `defaultValue` on any failure (a wrong type is also logged).
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;

    /// Saves an enumeration value under `key` together with its type's name.
    template <detail::DescribedEnum E> bool SetEnum(std::string_view key, E value) {
        return SetEnumValue(key, DescribeEnum(E{}).TypeName(), static_cast<int32_t>(value));
    }
    /// The enumeration value under `key` if it was saved as an `E`; Missing, WrongType or StoreFailed
    /// otherwise.
    template <detail::DescribedEnum E> SaveResult<E> GetEnum(std::string_view key) const {
        SaveResult<int32_t> raw = GetEnumValue(key, DescribeEnum(E{}).TypeName());
        if (!raw) return SaveResult<E>::Failed(raw.Error(), raw.Message());
        return SaveResult<E>::Loaded(static_cast<E>(*raw));
    }
    /// Saves the number of an enumeration value of type `typeName` (for enumerations without a name table).
    bool SetEnumValue(std::string_view key, std::string_view typeName, int32_t value);
    /// The number saved under `key` if it was saved with type `typeName`.
    SaveResult<int32_t> GetEnumValue(std::string_view key, std::string_view typeName) const;

    /// True when any value is saved under `key`.
    bool KeyExists(std::string_view key) const;
    /// Removes the value under `key`, if any; false when the write failed.
    bool DeleteKey(std::string_view key);
    /// Removes every saved value; false when the write failed.
    bool DeleteAll();

private:
    SaveResult<int32_t> Load(std::string_view key, std::string_view type) const;
    bool Save(std::string_view key, std::string_view type, int32_t value);

    StoreDatabase* _owner; // told of every write's result, so a failed one is never silent
    mutable SqlStatement _select;
    SqlStatement _upsert;
    mutable SqlStatement _exists;
    SqlStatement _delete;
    SqlStatement _deleteAll;
};

} // namespace ostrel

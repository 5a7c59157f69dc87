/*
 * Keeps a date-time as text in the preferences, falling back to the default at either reading
 * step.
 */
#include "persistence/DateTimeProperty.h"

#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

DateTime DateTimeProperty::Get() const {
    std::optional<int64_t> packed = StoredForms::ParseInt64(PlayerPrefs::GetString(propertyName));
    if (!packed) return defaultValue;
    // Text that parses as a number may still be no valid packed date, hence a second fallback.
    return DateTime::FromBinary(*packed).value_or(defaultValue);
}

void DateTimeProperty::Set(DateTime val) {
    if (!PlayerPrefs::SetString(propertyName, std::to_string(val.ToBinary())))
        PlayerPrefs::SetString(propertyName, std::to_string(defaultValue.ToBinary()));
}

} // namespace ostrel::PersistenceStorage

/*
 * Stores 64-bit values as text, since PlayerPrefs takes integers of 32 bits only.
 */
#include "persistence/LongProperty.h"

#include <string>

#include "persistence/PlayerPrefs.h"
#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

int64_t LongProperty::Get() const {
    // A missing key reads as the text "0".
    return StoredForms::ParseInt64(PlayerPrefs::GetString(propertyName, "0")).value_or(0);
}

void LongProperty::Set(int64_t val) {
    PlayerPrefs::SetString(propertyName, std::to_string(val));
}

void LongProperty::Increase(int64_t val) {
    // A missing or unparsable value counts as 0, so increasing it by 5 stores 5.
    Set(StoredForms::WrappingAdd(Get(), val));
}

} // namespace ostrel::PersistenceStorage

/*
 * Passes a text property's reads and writes straight to the preferences store, supplying the
 * default on reads.
 */
#include "persistence/StringProperty.h"

#include "persistence/PlayerPrefs.h"

namespace ostrel::PersistenceStorage {

std::string StringProperty::Get() const {
    return PlayerPrefs::GetString(propertyName, defaultValue);
}
void StringProperty::Set(std::string val) {
    PlayerPrefs::SetString(propertyName, val);
}

} // namespace ostrel::PersistenceStorage

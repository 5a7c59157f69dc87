/*
 * Reads and writes an integer preference directly and builds the increase from both.
 */
#include "persistence/IntProperty.h"

#include "persistence/PlayerPrefs.h"
#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

int32_t IntProperty::Get() const {
    return PlayerPrefs::GetInt(propertyName, defaultValue);
}
void IntProperty::Set(int32_t val) {
    PlayerPrefs::SetInt(propertyName, val);
}
void IntProperty::Increase(int32_t val) {
    // A key never written counts from the default: 5 increased by 3 stores 8.
    Set(StoredForms::WrappingAdd(Get(), val));
}

} // namespace ostrel::PersistenceStorage

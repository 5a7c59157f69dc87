/*
 * Carries a float between Property's public accessors and PlayerPrefs, passing the default along
 * on each read.
 */
#include "persistence/FloatProperty.h"

#include "persistence/PlayerPrefs.h"

namespace ostrel::PersistenceStorage {

float FloatProperty::Get() const {
    return PlayerPrefs::GetFloat(propertyName, defaultValue);
}
void FloatProperty::Set(float val) {
    PlayerPrefs::SetFloat(propertyName, val);
}

} // namespace ostrel::PersistenceStorage

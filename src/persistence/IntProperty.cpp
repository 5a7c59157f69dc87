/*
 * Reads an integer preference clamped to its bounds, while writes go to the store unclamped.
 */
#include "persistence/IntProperty.h"

#include "persistence/PlayerPrefs.h"
#include "persistence/StoredForms.h"
#include "platform/core/Log.h"

namespace ostrel::PersistenceStorage {

int32_t IntProperty::Get() const {
    const int32_t stored = PlayerPrefs::GetInt(propertyName, defaultValue);
    if (stored >= _min && stored <= _max) return stored;
    const int32_t bounded = stored < _min ? _min : _max;
    // _reported starts above the 32-bit range, so the first bad value is always logged.
    if (_reported != stored)
        Log::Error("storage: stored \"" + propertyName + "\" is " + std::to_string(stored) + ", outside " +
                   std::to_string(_min) + " to " + std::to_string(_max) + "; read as " +
                   std::to_string(bounded));
    _reported = stored;
    return bounded;
}
void IntProperty::Set(int32_t val) {
    PlayerPrefs::SetInt(propertyName, val);
}
void IntProperty::Increase(int32_t val) {
    // Adds to the bounded value: with a minimum of 0, a stored -5 plus 10 becomes 10.
    Set(StoredForms::WrappingAdd(Get(), val));
}

} // namespace ostrel::PersistenceStorage

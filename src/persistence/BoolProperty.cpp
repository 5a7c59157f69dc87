/*
 * Hands reads and writes to StoredForms, so single bools and DynamicBoolProperty members share one
 * stored form.
 */
#include "persistence/BoolProperty.h"

#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

bool BoolProperty::Get() const {
    return StoredForms::ReadBool(propertyName, defaultValue);
}
void BoolProperty::Set(bool val) {
    StoredForms::WriteBool(propertyName, val);
}

} // namespace ostrel::PersistenceStorage

#pragma once
#include "persistence/DynamicProperty.h"
#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

/// A family of bools stored as BoolProperty stores one, each under prefix + variable.
template <class K> class DynamicBoolProperty : public DynamicProperty<K, bool> {
public:
    using DynamicProperty<K, bool>::DynamicProperty;

protected:
    bool Get(K variable) const override {
        return StoredForms::ReadBool(this->KeyFor(variable), this->defaultValue);
    }
    void Set(K variable, bool val) override { StoredForms::WriteBool(this->KeyFor(variable), val); }
};

} // namespace ostrel::PersistenceStorage

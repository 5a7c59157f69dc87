#pragma once
#include <cstdint>

#include "persistence/DynamicProperty.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/StoredForms.h"

namespace ostrel::PersistenceStorage {

/// A family of 32-bit integers, each under prefix + variable.
template <class K> class DynamicIntProperty : public DynamicProperty<K, int32_t> {
public:
    using DynamicProperty<K, int32_t>::DynamicProperty;
    /// Adds `val` to the member for `variable`, wrapping around at the 32-bit bounds.
    void Increase(K variable, int32_t val) { Set(variable, StoredForms::WrappingAdd(Get(variable), val)); }

protected:
    int32_t Get(K variable) const override {
        return PlayerPrefs::GetInt(this->KeyFor(variable), this->defaultValue);
    }
    void Set(K variable, int32_t val) override { PlayerPrefs::SetInt(this->KeyFor(variable), val); }
};

} // namespace ostrel::PersistenceStorage

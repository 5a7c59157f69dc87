#pragma once
#include <string>

#include "persistence/PropertyKey.h"

namespace ostrel::PersistenceStorage {

/// A family of stored values whose keys are a shared prefix followed, with no separator, by the text
/// of a variable (see KeyText). The key is recomputed on every access.
template <class K, class V> class DynamicProperty {
public:
    DynamicProperty(std::string propertyName, V defaultValue)
        : propertyName(std::move(propertyName)), defaultValue(std::move(defaultValue)) {}
    virtual ~DynamicProperty() = default;

    /// Reads the member for `variable`.
    V operator[](const K& variable) const { return Get(variable); }
    V Value(const K& variable) const { return Get(variable); }
    /// Writes the member for `variable`.
    void SetValue(const K& variable, const V& value) { Set(variable, value); }

    /// The store key of the member for `variable`.
    std::string KeyFor(const K& variable) const { return propertyName + KeyText(variable); }

protected:
    virtual V Get(K variable) const = 0;
    virtual void Set(K variable, V val) = 0;

    const std::string propertyName;
    const V defaultValue;
};

} // namespace ostrel::PersistenceStorage

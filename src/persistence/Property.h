#pragma once
#include <string>

namespace ostrel::PersistenceStorage {

/// One value kept in the preferences store under a key, with a default for a key never written.
/// Nothing is cached: every read and write goes straight to the store, so two properties with the
/// same key see each other's writes at once.
template <class T> class Property {
public:
    Property(std::string propertyName, T defaultValue)
        : propertyName(std::move(propertyName)), defaultValue(std::move(defaultValue)) {}
    virtual ~Property() = default;

    /// Reads the stored value (the default when never written).
    T Value() const { return Get(); }
    /// Writes the value.
    void SetValue(const T& value) { Set(value); }

    const std::string& PropertyName() const { return propertyName; }

protected:
    virtual T Get() const = 0;
    virtual void Set(T val) = 0;

    const std::string propertyName;
    const T defaultValue;
};

} // namespace ostrel::PersistenceStorage

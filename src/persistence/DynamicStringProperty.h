/*
 * Binds the keyed property family to text preferences through the two overrides that the base's
 * accessors call.
 */
#pragma once
#include <string>

#include "persistence/DynamicProperty.h"
#include "persistence/PlayerPrefs.h"

namespace ostrel::PersistenceStorage {

/// A family of texts, each under prefix + variable.
template <class K> class DynamicStringProperty : public DynamicProperty<K, std::string> {
public:
    using DynamicProperty<K, std::string>::DynamicProperty;

protected:
    std::string Get(K variable) const override {
        // `this->` is required: the base depends on K, so a plain name would not be looked up in
        // it.
        return PlayerPrefs::GetString(this->KeyFor(variable), this->defaultValue);
    }
    void Set(K variable, std::string val) override { PlayerPrefs::SetString(this->KeyFor(variable), val); }
};

} // namespace ostrel::PersistenceStorage

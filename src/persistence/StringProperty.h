#pragma once
#include <string>

#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A text stored as a text.
class StringProperty : public Property<std::string> {
public:
    using Property::Property;

protected:
    std::string Get() const override;
    void Set(std::string val) override;
};

} // namespace ostrel::PersistenceStorage

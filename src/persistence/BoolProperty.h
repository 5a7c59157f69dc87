#pragma once
#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A bool stored as the integer 1 or 0; any stored integer other than 1 reads as false.
class BoolProperty : public Property<bool> {
public:
    using Property::Property;

protected:
    bool Get() const override;
    void Set(bool val) override;
};

} // namespace ostrel::PersistenceStorage

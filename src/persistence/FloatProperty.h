#pragma once
#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A 32-bit float stored as a float.
class FloatProperty : public Property<float> {
public:
    using Property::Property;

protected:
    float Get() const override;
    void Set(float val) override;
};

} // namespace ostrel::PersistenceStorage

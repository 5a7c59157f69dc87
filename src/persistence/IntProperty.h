#pragma once
#include <cstdint>

#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A 32-bit integer stored as an integer.
class IntProperty : public Property<int32_t> {
public:
    using Property::Property;
    /// Adds `val` (one read, one write), wrapping around at the 32-bit bounds.
    void Increase(int32_t val);

protected:
    int32_t Get() const override;
    void Set(int32_t val) override;
};

} // namespace ostrel::PersistenceStorage

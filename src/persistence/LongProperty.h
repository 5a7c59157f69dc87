#pragma once
#include <cstdint>

#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A 64-bit integer stored as its decimal text. A key never written reads 0 (whatever the default),
/// and so does a stored text that is not a signed 64-bit decimal number.
class LongProperty : public Property<int64_t> {
public:
    using Property::Property;
    /// Adds `val` (one read, one write), wrapping around at the 64-bit bounds.
    void Increase(int64_t val);

protected:
    int64_t Get() const override;
    void Set(int64_t val) override;
};

} // namespace ostrel::PersistenceStorage

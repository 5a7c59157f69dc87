#pragma once
#include <cstdint>

#include "persistence/Property.h"

namespace ostrel::PersistenceStorage {

/// A 32-bit integer stored as an integer, optionally within bounds: a stored value outside them (a damaged
/// or edited store) reads as the nearest bound, with one log line, and never reaches the game's arithmetic.
class IntProperty : public Property<int32_t> {
public:
    using Property::Property;
    /// A property whose value is read within [`min`, `max`].
    IntProperty(std::string propertyName, int32_t defaultValue, int32_t min, int32_t max)
        : Property(std::move(propertyName), defaultValue), _min(min), _max(max) {}
    /// Adds `val` (one read, one write), wrapping around at the 32-bit bounds.
    void Increase(int32_t val);

protected:
    int32_t Get() const override;
    void Set(int32_t val) override;

private:
    int32_t _min = INT32_MIN, _max = INT32_MAX;
    mutable int64_t _reported = int64_t(INT32_MAX) + 1; // the last value logged as out of bounds
};

} // namespace ostrel::PersistenceStorage

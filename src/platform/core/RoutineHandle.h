#pragma once
#include <cstdint>

namespace ostrel {

/// Names one started routine; stays valid as a name after the routine ended (stopping it is then a
/// harmless no-op). A default handle names no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace ostrel

#pragma once
#include <cstdint>

#include "platform/core/Field.h"

namespace ostrel {

/// A number of particles emitted at once, at a time within each pass of a particle system.
struct ParticleBurst {
    float time = 0;     ///< seconds into the pass ("time")
    int32_t count = 10; ///< particles emitted ("count")

    void Fields(FieldVisitor& v) {
        v.InRange("time", time, 0, 3600);
        v.InRange("count", count, 0, 10000);
    }
};

} // namespace ostrel

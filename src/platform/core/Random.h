#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ostrel {

/// The engine's one shared random source (xorshift128), seedable so that a test or a simulation run
/// is reproducible. Every call consumes exactly one draw unless it says otherwise.
class Random {
public:
    /// Restarts the sequence from a seed.
    static void InitState(uint32_t seed);
    /// An integer in [min, max), the upper bound excluded; Range(a, a) returns a and still consumes a
    /// draw. With max < min the result lies in (max, min].
    static int Range(int min, int max);
    /// A float in [min, max], both bounds included.
    static float Range(float min, float max);
    /// A float in [0, 1], both included.
    static float value();
    /// A point inside (or on) the unit sphere; consumes three draws or more.
    static glm::vec3 insideUnitSphere();
    /// A point inside (or on) the unit circle; consumes two draws or more.
    static glm::vec2 insideUnitCircle();

    /// The next raw 32-bit draw.
    static uint32_t NextUInt();

private:
    static inline uint32_t s_x = 0, s_y = 0, s_z = 0, s_w = 0;
};

} // namespace ostrel

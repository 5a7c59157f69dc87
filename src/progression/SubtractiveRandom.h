#pragma once
#include <array>
#include <cstdint>

namespace ostrel {

/// Knuth's subtractive generator in the exact form the enemy armies were balanced with: the same seed
/// gives the same sequence on every machine. Separate from the engine's shared random source.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    /// The next raw value in [0, 2147483646].
    int32_t NextValue();
    /// A draw in [a, b): a + floor(sample * (b - a)), sample = next value / 2147483647. Consumes one
    /// value even when the range holds a single value.
    int32_t Range(int32_t a, int32_t b);

private:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;
    std::array<int32_t, 56> _s{};
    int _inext = 0;
    int _inextp = 21;
};

} // namespace ostrel

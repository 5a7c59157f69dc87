#pragma once
#include <cstdint>

namespace ostrel {

/// White noise for synthesised sounds: a xorshift sequence from a fixed seed, so every run makes the
/// same sound (never the engine's shared random source, which the game's draws depend on).
class SynthNoise {
public:
    explicit SynthNoise(uint32_t seed) : _state(seed ? seed : 1) {}
    /// The next sample in [-1, 1].
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }
    /// A value in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() + 1.0) * 0.5; }

private:
    uint32_t _state;
};

} // namespace ostrel

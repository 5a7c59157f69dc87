/*
 * Builds a random zigzag of offsets once in Prepare, then Offset reads it by linear interpolation.
 * The first and last points stay zero, so the shake begins and ends at rest.
 */
#include "platform/tween/ShakeDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace ostrel {

ShakeDriver::ShakeDriver(Channel channel, float duration, const glm::vec3& strength, int vibrato,
                         float randomness, bool fadeOut)
    : VibrationDriver(channel), _duration(duration), _strength(strength), _vibrato(std::max(1, vibrato)),
      _randomness(std::clamp(randomness, 0.0f, 180.0f)), _fadeOut(fadeOut) {}

void ShakeDriver::Prepare() {
    constexpr float kDegrees = 3.14159265358979f / 180;
    // A duration of 0.5 with vibrato 10 gives 5 segments and 6 points. At least 2 segments are
    // needed to have one inner point that can move.
    int segments = std::max(2, static_cast<int>(std::lround(_duration * static_cast<float>(_vibrato))));
    _points.assign(static_cast<size_t>(segments) + 1, glm::vec3(0));
    // Two angles: one turns the offset within the x/y plane, the other swings z back and forth.
    float planar = Random::Range(0.0f, 360.0f);
    float depth = Random::Range(-_randomness, _randomness) * 0.5f;
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            planar += 180 + Random::Range(-_randomness, _randomness);
            depth += 180 + Random::Range(-_randomness, _randomness);
        }
        // With 5 segments the four inner points fade by 1, 0.75, 0.5 and 0.25.
        float fade = _fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(segments - 1) : 1;
        glm::vec3 direction(std::cos(planar * kDegrees), std::sin(planar * kDegrees),
                            std::cos(depth * kDegrees));
        _points[static_cast<size_t>(i)] = _strength * direction * fade;
    }
}

glm::vec3 ShakeDriver::Offset(float t) const {
    if (_points.size() < 2) return glm::vec3(0);
    float at = t * static_cast<float>(_points.size() - 1);
    // At t = 1 the index would be the last point, which has no successor; the clamp keeps the last
    // segment, with f = 1.
    size_t i = std::min(static_cast<size_t>(at), _points.size() - 2);
    float f = at - static_cast<float>(i);
    return _points[i] + (_points[i + 1] - _points[i]) * f;
}

} // namespace ostrel

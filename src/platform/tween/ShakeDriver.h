#pragma once
#include <vector>

#include "platform/tween/VibrationDriver.h"

namespace ostrel {

/// A shake: the offset jumps between random points within `strength` (per axis), about `vibrato`
/// points per second, each direction turned 180° ± up to `randomness` degrees from the last one, and
/// back to zero at the end. With `fadeOut` the points shrink linearly towards the end. The points are
/// drawn from the engine's Random when the tween starts.
class ShakeDriver final : public VibrationDriver {
public:
    ShakeDriver(Channel channel, float duration, const glm::vec3& strength, int vibrato, float randomness,
                bool fadeOut);

protected:
    void Prepare() override;
    glm::vec3 Offset(float t) const override;

private:
    float _duration;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    std::vector<glm::vec3> _points; // evenly spaced in time, first and last zero
};

} // namespace ostrel

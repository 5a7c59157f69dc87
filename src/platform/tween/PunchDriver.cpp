#include "platform/tween/PunchDriver.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

PunchDriver::PunchDriver(Channel channel, const glm::vec3& punch, int vibrato, float elasticity)
    : VibrationDriver(channel), _punch(punch), _vibrato(std::max(1, vibrato)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

glm::vec3 PunchDriver::Offset(float t) const {
    // Whole half-waves end on zero, so the punch settles exactly where it began.
    float swing = std::sin(3.14159265358979f * static_cast<float>(_vibrato) * t);
    if (swing < 0) swing *= _elasticity;
    return _punch * ((1 - t) * swing);
}

} // namespace ostrel

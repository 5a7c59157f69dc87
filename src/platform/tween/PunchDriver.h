#pragma once
#include "platform/tween/VibrationDriver.h"

namespace ostrel {

/// A punch: the offset swings out to `punch`, back past the start and out again `vibrato` times,
/// fading linearly to nothing. `elasticity` (0..1) is how far the backswings go past the start
/// (1: as far as the forward swings, 0: not at all).
class PunchDriver final : public VibrationDriver {
public:
    PunchDriver(Channel channel, const glm::vec3& punch, int vibrato, float elasticity);

protected:
    glm::vec3 Offset(float t) const override;

private:
    glm::vec3 _punch;
    int _vibrato;
    float _elasticity;
};

} // namespace ostrel

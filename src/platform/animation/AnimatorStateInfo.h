#pragma once
#include <cstdint>

#include "platform/animation/AnimatorState.h"

namespace ostrel {

/// What a renderer needs to pose one state: which state, and where in it. The state pointer lives in
/// the controller asset; like every raw pointer it is only good for the call that obtained it.
struct AnimatorStateInfo {
    const AnimatorState* state = nullptr; ///< null when nothing plays
    uint32_t nameHash = 0;                ///< Animator::StringToHash of the state's name
    double normalizedTime = 0;            ///< passes completed plus the fraction of the current one
    float clipTime = 0;                   ///< the point of the clip to draw, 0 to 1
};

} // namespace ostrel

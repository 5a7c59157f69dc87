#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"

namespace ostrel {

class Transform;

/// A flight along a quadratic Bézier curve, for the caller to start as a routine.
class TransformCurve {
public:
    /// Moves `transform` from where it stands when the routine begins through the pull of `cPoint` to
    /// `targetPos` over `duration` seconds, the progress eased by `curve`; it ends exactly at
    /// `targetPos`. Stops early, quietly, if the transform is destroyed.
    static Routine Curve(Transform* transform, glm::vec3 cPoint, glm::vec3 targetPos, float duration,
                         AnimationCurve curve);
};

} // namespace ostrel

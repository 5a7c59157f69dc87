#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// Named easing functions: how a tween's progress (0..1 of the time) maps to its interpolation factor.
/// The Back and Elastic families overshoot (factors outside 0..1); every ease maps 0 to 0 and 1 to 1.
/// Content names them as they are spelled here ("OutCubic").
OSTREL_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
            InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
            InOutElastic, InBounce, OutBounce, InOutBounce)

/// The factor of `ease` at progress `t` (clamped to 0..1 first).
float EaseFactor(Ease ease, float t);

} // namespace ostrel

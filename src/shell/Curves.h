#pragma once
#include "platform/core/Field.h"
#include "platform/tween/AnimationCurve.h"

namespace ostrel::generated {

/// The game's named animation curves, set in the constants asset.
struct Curves {
    AnimationCurve linear;
    AnimationCurve buttonXEaseLight;
    AnimationCurve buttonYEaseLight;
    AnimationCurve warpX; ///< the x scale wobble of FloatingWarpAnimation
    AnimationCurve warpY; ///< the y scale wobble of FloatingWarpAnimation

    void Fields(FieldVisitor& v) {
        v("linear", linear);
        v("buttonXEaseLight", buttonXEaseLight);
        v("buttonYEaseLight", buttonYEaseLight);
        v("warpX", warpX);
        v("warpY", warpY);
    }
};

} // namespace ostrel::generated

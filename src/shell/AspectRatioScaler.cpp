/*
 * Turns the current screen shape into one of eight editor-set factors and applies it as a uniform
 * scale. Start does this once, so a shape that changes later needs another call of Scale.
 */
#include "shell/AspectRatioScaler.h"

#include "platform/core/Transform.h"
#include "shell/PlatformUtils.h"

namespace ostrel {

void AspectRatioScaler::Fields(FieldVisitor& v) {
    v("RATIO_9_16", RATIO_9_16);
    v("RATIO_5_8", RATIO_5_8);
    v("RATIO_3_5", RATIO_3_5);
    v("RATIO_3_4", RATIO_3_4);
    v("RATIO_2_3", RATIO_2_3);
    v("RATIO_2_2", RATIO_2_2);
    v("RATIO_19x5_9", RATIO_19x5_9);
    v("RATIO_IPADPRO11", RATIO_IPADPRO11);
}

float AspectRatioScaler::FactorFor(AspectRatio ratio) const {
    switch (ratio) {
    case AspectRatio::RATIO_9_16:
        return RATIO_9_16;
    case AspectRatio::RATIO_3_5:
        return RATIO_3_5;
    case AspectRatio::RATIO_3_4:
        return RATIO_3_4;
    case AspectRatio::RATIO_2_3:
        return RATIO_2_3;
    case AspectRatio::RATIO_5_8:
        return RATIO_5_8;
    case AspectRatio::RATIO_IPADPRO11:
        return RATIO_IPADPRO11;
    case AspectRatio::RATIO_19x5_9:
    case AspectRatio::RATIO_20_9:
        return RATIO_19x5_9;
    case AspectRatio::RATIO_2_2:
        break;
    }
    // Reached for RATIO_2_2 and for a value outside the enum. Leaving out a default case lets a
    // compiler warn about a shape not handled above.
    return RATIO_2_2;
}

void AspectRatioScaler::Scale() {
    // Replaces the local scale instead of multiplying it, so repeated calls do not add up.
    transform()->SetLocalScale(glm::vec3(FactorFor(PlatformUtils::GetAspectRatio())));
}

} // namespace ostrel

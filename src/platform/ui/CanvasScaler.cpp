/*
 * Computes how many screen pixels one canvas unit takes, for the current screen or a given size,
 * as the ratio of screen to reference resolution along one axis.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>

#include "platform/device/Screen.h"

namespace ostrel {

void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
    if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float byWidth = screen.x / referenceResolution.x, byHeight = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidth:
        return byWidth;
    case ScreenMatchMode::MatchHeight:
        return byHeight;
    case ScreenMatchMode::Expand:
        break;
    }
    // A 1080 x 1200 screen against 540 x 960 gives 2 by width and 1.25 by height; 1.25 keeps both
    // sides in view.
    return std::min(byWidth, byHeight);
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

} // namespace ostrel

/*
 * Answers platform questions from the running platform value and sorts the screen's shape into a
 * fixed set of ratios. The Windows and Mac tests include their editors, so an editor also counts
 * as desktop. GetAspectRatio measures the view and leaves the matching to AspectRatioOf, which
 * needs no screen.
 */
#include "shell/PlatformUtils.h"

#include <cmath>

#include "platform/device/Application.h"
#include "presentation/TransformUtils.h"

namespace ostrel {

bool PlatformUtils::isAndroid() {
    return Application::platform() == RuntimePlatform::Android;
}
bool PlatformUtils::isApple() {
    return Application::platform() == RuntimePlatform::IPhonePlayer;
}
bool PlatformUtils::isWindows() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::WindowsPlayer || p == RuntimePlatform::WindowsEditor;
}
bool PlatformUtils::isMac() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::OSXEditor;
}
bool PlatformUtils::IsEditorPlatform() {
    const RuntimePlatform p = Application::platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}
bool PlatformUtils::isDesktopPlatform() {
    return isWindows() || isMac();
}

AspectRatio PlatformUtils::GetAspectRatio() {
    // Height over width, so a portrait view gives more than 1; a landscape 1920x1080 gives 0.5625
    // and ends as RATIO_2_2.
    return AspectRatioOf(TransformUtils::ScreenHeight() / TransformUtils::ScreenWidth());
}

AspectRatio PlatformUtils::AspectRatioOf(float r) {
    struct Shape {
        float value;
        AspectRatio ratio;
    };
    // Tested in this order; the first within 0.01 wins.
    static constexpr Shape SHAPES[] = {
        {1.77f, AspectRatio::RATIO_9_16},      {1.66f, AspectRatio::RATIO_3_5},
        {1.33f, AspectRatio::RATIO_3_4},       {1.5f, AspectRatio::RATIO_2_3},
        {1.6f, AspectRatio::RATIO_5_8},        {2.16f, AspectRatio::RATIO_19x5_9},
        {1.43f, AspectRatio::RATIO_IPADPRO11}, {2.22f, AspectRatio::RATIO_20_9},
    };
    // The listed values lie at least 0.06 apart, so at most one can match. For 1080x1920, r is
    // 1.778, 0.008 from 1.77, which gives RATIO_9_16.
    for (const Shape& s : SHAPES)
        if (std::fabs(r - s.value) < 0.01f) return s.ratio;
    return AspectRatio::RATIO_2_2; // also a view not measured yet (NaN)
}

} // namespace ostrel

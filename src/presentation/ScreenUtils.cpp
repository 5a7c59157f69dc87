/*
 * Awake copies the main camera's view into statics, and the percent methods reach them through
 * TransformUtils, which calls back to ScreenWidth and ScreenHeight here. The statics are shared,
 * so a later instance overwrites them, and a camera change after Awake goes unseen until then.
 */
#include "presentation/ScreenUtils.h"

#include "platform/camera/Camera.h"
#include "platform/core/StaticState.h"
#include "presentation/TransformUtils.h"

namespace ostrel {

void ScreenUtils::Awake() {
    Camera* camera = Camera::main();
    MainCamera = camera;
    orthographicSize = camera ? camera->orthographicSize : 0;
    aspect = camera ? camera->aspect() : 0;
    // Without a camera the height is 0, and the test avoids dividing by it.
    ASPECT_RATIO = ScreenHeight() != 0 ? ScreenWidth() / ScreenHeight() : 0;
}

float ScreenUtils::ScreenWidth() {
    return 2 * orthographicSize * aspect;
}
float ScreenUtils::ScreenHeight() {
    return 2 * orthographicSize;
}

float ScreenUtils::PercentToX(float p) const {
    return TransformUtils::PercentToX(p);
}
float ScreenUtils::PercentToY(float p) const {
    return TransformUtils::PercentToY(p);
}
glm::vec2 ScreenUtils::PercentToXY(float x, float y) const {
    return TransformUtils::PercentToXY(x, y);
}
float ScreenUtils::WidthToPercent(float width) const {
    return TransformUtils::WidthToPercent(width);
}
float ScreenUtils::HeightToPercent(float height) const {
    return TransformUtils::HeightToPercent(height);
}

void ScreenUtils::ResetStatics() {
    MainCamera = nullptr;
    orthographicSize = 0;
    aspect = 0;
    ASPECT_RATIO = 0;
}

namespace {
// Runs during static initialisation, so the reset is registered without any ScreenUtils having
// been created.
const bool kViewRegistered = StaticState::Register(&kViewRegistered, &ScreenUtils::ResetStatics);
} // namespace

} // namespace ostrel

/*
 * Forwards each static call to the settings held by whichever engine is current, so a value set
 * under one engine is not seen under another.
 */
#include "platform/render/RenderSettings.h"

namespace ostrel {

RenderSettings& RenderSettings::Get() {
    return Engine::Current().GetService<RenderSettings>();
}

Color RenderSettings::ambientLight() {
    return Get()._ambient;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    Get()._ambient = color;
}
float RenderSettings::shadowPlaneHeight() {
    return Get()._shadowHeight;
}
void RenderSettings::SetShadowPlaneHeight(float height) {
    Get()._shadowHeight = height;
}

} // namespace ostrel

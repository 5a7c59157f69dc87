/*
 * Pushes three editor colours into the global ambient light, a Light found in this object's tree
 * and the main camera each time the component is enabled. A missing light or camera is skipped and
 * the rest still applies.
 */
#include "progression/BG.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace ostrel {

void BG::Fields(FieldVisitor& v) {
    v("_lightColor", _lightColor);
    v("_ambientColor", _ambientColor);
    v("_skyColor", _skyColor);
}

void BG::OnEnable() {
    RenderSettings::SetAmbientLight(_ambientColor);
    if (Light* sun = gameObject()->GetComponentInChildren<Light>()) sun->color = _lightColor;
    if (Camera* camera = Camera::main()) camera->backgroundColor = _skyColor;
}

} // namespace ostrel

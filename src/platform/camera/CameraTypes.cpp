/*
 * Puts both camera classes in the type registry, where the content loader looks up component
 * names.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

void RegisterCameraTypes() {
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<VirtualCamera>();
}

} // namespace ostrel

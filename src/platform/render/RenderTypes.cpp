/*
 * Hands the render component classes to the type registry, one call per class; a new class needs
 * its own line here to be registered with them.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Billboard.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace ostrel {

void RegisterRenderTypes() {
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<Light>();
    TypeRegistry::RegisterComponent<Billboard>();
}

} // namespace ostrel

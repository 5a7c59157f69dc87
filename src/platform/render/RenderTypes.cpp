#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace ostrel {

void RegisterRenderTypes() { TypeRegistry::RegisterComponent<SpriteRenderer>(); }

} // namespace ostrel

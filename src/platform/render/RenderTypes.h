#pragma once

namespace ostrel {

/// Registers the render room's component classes for content: SpriteRenderer, MeshRenderer, Light, Billboard.
void RegisterRenderTypes();

} // namespace ostrel

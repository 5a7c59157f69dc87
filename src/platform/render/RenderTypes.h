#pragma once

namespace ostrel {

/// Registers the render room's component classes for content.
void RegisterRenderTypes();

} // namespace ostrel

#pragma once

namespace ostrel {

/// Registers the presentation room's component classes for content.
void RegisterPresentationTypes();

} // namespace ostrel

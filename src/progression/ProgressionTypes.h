#pragma once

namespace ostrel {

/// Registers the progression's component and asset classes for content by name.
void RegisterProgressionTypes();

} // namespace ostrel

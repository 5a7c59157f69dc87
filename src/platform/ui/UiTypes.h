#pragma once

namespace ostrel {

/// Registers the UI toolkit's component and asset classes under their names for content.
void RegisterUiTypes();

} // namespace ostrel

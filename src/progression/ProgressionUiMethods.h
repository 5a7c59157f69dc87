#pragma once

namespace ostrel {

/// Registers the progression room's methods that buttons in content may call by name.
void RegisterProgressionUiMethods();

} // namespace ostrel

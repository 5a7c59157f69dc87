#pragma once

namespace ostrel {

/// Registers the army's component and asset classes for content by name.
void RegisterArmyTypes();

} // namespace ostrel

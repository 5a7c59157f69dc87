#pragma once

namespace ostrel {

/// Registers the battle room's methods that buttons in content may call by name.
void RegisterBattleUiMethods();

} // namespace ostrel

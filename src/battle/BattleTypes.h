#pragma once

namespace ostrel {

/// Registers the battle's component classes for content by name.
void RegisterBattleTypes();

} // namespace ostrel

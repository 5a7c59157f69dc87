#pragma once

namespace ostrel {

/// Registers the battle's component classes for content by name.
void RegisterBattleTypes();
/// Empties the battle's static lists and drops the subscriptions of its static events, which
/// otherwise live for the program (between tests, and before a new engine runs the game).
void ResetBattleStatics();

} // namespace ostrel

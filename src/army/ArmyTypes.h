#pragma once

namespace ostrel {

/// Registers the army's component and asset classes for content by name.
void RegisterArmyTypes();
/// Drops the subscriptions of the army's static events and clears its static flags, which otherwise
/// live for the program (between tests, and before a new engine runs the game).
void ResetArmyStatics();

} // namespace ostrel

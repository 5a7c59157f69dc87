#pragma once

namespace ostrel {

/// Registers the progression's component and asset classes for content by name.
void RegisterProgressionTypes();
/// Drops the subscriptions of the progression's static events, which otherwise live for the
/// program (between tests, and before a new engine runs the game).
void ResetProgressionStatics();

} // namespace ostrel

#pragma once

namespace ostrel {

/// Registers the shell's component classes for content by name: GameSettings, AudioManager and
/// VibrationMgr so far.
void RegisterShellTypes();

} // namespace ostrel

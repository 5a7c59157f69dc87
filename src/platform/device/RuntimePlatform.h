#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The kind of machine and build the game runs as. Desktop players and editors count as desktop
/// platforms, Android and iPhone players as mobile ones (see Application).
OSTREL_ENUM(RuntimePlatform, LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, LinuxEditor,
            WindowsEditor, OSXEditor)

} // namespace ostrel

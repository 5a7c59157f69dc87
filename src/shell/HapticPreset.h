#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The haptics library's preset impulses, by the library's own codes. Codes 7 and 8 are two more
/// impacts the game never asks for, so they have no name here.
OSTREL_ENUM(HapticPreset, Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4,
            MediumImpact = 5, HeavyImpact = 6, None = 9)

} // namespace ostrel

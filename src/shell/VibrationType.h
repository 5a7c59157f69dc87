#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The haptics the game asks for by name; VibrationMgr::ToType maps each to a library preset.
OSTREL_ENUM(VibrationType, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None)

} // namespace ostrel

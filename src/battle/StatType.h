#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// Which statistic a StatVariable holds.
OSTREL_ENUM(StatType, HP = 0, Damage = 1, Speed = 2)

} // namespace ostrel

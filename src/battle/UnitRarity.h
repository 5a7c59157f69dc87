#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How rare a unit's card is; shown by its name in the unit-bought and chest dialogs.
OSTREL_ENUM(UnitRarity, Common = 0, Rare = 1, Epic = 2, Legendary = 3)

} // namespace ostrel

#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// What a unit is doing. Dead is final: damage, healing, activation and stopping ignore a dead unit.
OSTREL_ENUM(UnitState, Idle = 0, Moving = 1, Attacking = 2, Dead = 3, Celebrating = 4)

} // namespace ostrel

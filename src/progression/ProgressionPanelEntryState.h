#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How an entry of the progression strip is coloured: a level done, one not reached yet, the current one.
OSTREL_ENUM(ProgressionPanelEntryState, ACTIVE = 0, INACTIVE = 1, CURRENT = 2)

} // namespace ostrel

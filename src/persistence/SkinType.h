#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The kinds of skin family; the player's helmet is the only one.
OSTREL_ENUM(SkinType, PLAYER_HELMET)

} // namespace ostrel

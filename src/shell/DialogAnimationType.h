#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How a dialog comes in and goes out: fading, moving up from below, shown at once with a pulse,
/// moving in from the left (out to the right), or down from above (out below).
OSTREL_ENUM(DialogAnimationType, FADE = 0, MOVE_BOT = 1, INSTANT_AND_SCALE = 2, MOVE_FROM_LEFT = 3,
            MOVE_FROM_TOP = 4)

} // namespace ostrel

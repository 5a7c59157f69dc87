#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How a looping tween starts its next loop: Restart jumps back to the start values, Yoyo plays the
/// loop backwards (ease included), Incremental starts the next loop where the last one ended, so each
/// loop adds the tween's change once more.
OSTREL_ENUM(LoopType, Restart, Yoyo, Incremental)

} // namespace ostrel

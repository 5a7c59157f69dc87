#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How often one effect may start: SINGLE not again until its clip has played through once,
/// FRAME at most once per frame.
OSTREL_ENUM(FxPlayMode, SINGLE, FRAME)

} // namespace ostrel

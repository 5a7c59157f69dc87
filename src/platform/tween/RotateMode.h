#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// How a rotation tween gets to its end: Shortest turns the short way between the two orientations;
/// Euler interpolates the Euler angles themselves, so a turn of -360 about z is one whole turn.
OSTREL_ENUM(RotateMode, Shortest, Euler)

} // namespace ostrel

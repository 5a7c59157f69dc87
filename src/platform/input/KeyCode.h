#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// Keyboard keys by their familiar codes: ASCII for the printable keys (letters lower case, so A is
/// 97) and Escape (27), then arrows, function keys and modifiers above 255. Every code is below
/// KEY_CODE_LIMIT.
OSTREL_ENUM(KeyCode, None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Alpha0 = 48,
            Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, A = 97, B, C, D, E, F, G,
            H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Delete = 127, UpArrow = 273, DownArrow,
            RightArrow, LeftArrow, F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, RightShift = 303,
            LeftShift, RightControl, LeftControl, RightAlt, LeftAlt)

/// One past the largest key code.
inline constexpr int KEY_CODE_LIMIT = 512;

} // namespace ostrel

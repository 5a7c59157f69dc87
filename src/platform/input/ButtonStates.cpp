/*
 * Turns reported presses and releases into held bits and per-frame edge bits, ignoring repeats and
 * indices out of range.
 */
#include "platform/input/ButtonStates.h"

namespace ostrel {

void ButtonStates::BeginFrame() {
    _down.reset();
    _up.reset();
}

void ButtonStates::Press(int index) {
    if (!Valid(index) || _held[index]) return;
    _held[index] = true;
    _down[index] = true;
}

void ButtonStates::Release(int index) {
    if (!Valid(index) || !_held[index]) return;
    _held[index] = false;
    _up[index] = true;
}

} // namespace ostrel

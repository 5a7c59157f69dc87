/*
 * Answers both pointer questions from the installed functions, falling back to no lock and to the
 * engine's own mouse and first finger.
 */
#include "shell/ButtonInput.h"

#include "platform/input/Input.h"

namespace ostrel {

bool ButtonInput::InputLocked() {
    return InputLockedSource ? InputLockedSource() : false;
}

bool ButtonInput::TouchUp() {
    if (TouchUpSource) return TouchUpSource();
    if (Input::GetMouseButtonUp(0)) return true;
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
}

} // namespace ostrel

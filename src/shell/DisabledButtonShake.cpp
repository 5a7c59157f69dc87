/*
 * Restarts the shake on each call, so repeated presses don't stack rotation tweens.
 */
#include "shell/DisabledButtonShake.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void DisabledButtonShake::Shake() {
    Tween::Kill(transform(), true);
    Tween::ShakeRotation(transform(), 1, {0, 0, 30}, 10, 90, true);
}

} // namespace ostrel

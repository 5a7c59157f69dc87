/*
 * Tweens the local y to half a unit below its starting value and back, endlessly.
 */
#include "shell/ButtonMoveAnimation.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void ButtonMoveAnimation::Start() {
    Transform* t = transform();
    Tween::LocalMoveY(t, t->localPosition().y - 0.5f, 1).SetLoops(-1, LoopType::Yoyo);
}

} // namespace ostrel

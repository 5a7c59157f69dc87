/*
 * The tween made in Start loops without end, so its handle is kept and killed when the component
 * is destroyed.
 */
#include "presentation/HandMover.h"

#include "platform/core/Transform.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void HandMover::Start() {
    _tween =
        Tween::LocalMoveY(transform(), transform()->localPosition().y + 50, 1).SetLoops(-1, LoopType::Yoyo);
}

void HandMover::OnDestroy() {
    _tween.Kill(false);
}

} // namespace ostrel

#include "presentation/FloatingWarpAnimation.h"

#include "platform/core/Transform.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"
#include "shell/Const.h"

namespace ostrel {

void FloatingWarpAnimation::Fields(FieldVisitor& v) {
    v("timeX", timeX);
    v("timeY", timeY);
}

void FloatingWarpAnimation::Start() {
    const auto& curves = Const::Curves();
    Transform* t = transform();
    // The curves start and end at 0: each loop adds curve × 1 to the scale and comes back.
    _x = Tween::ScaleX(t, 1, timeX).SetRelative().SetEase(curves.warpX).SetLoops(-1, LoopType::Restart);
    _y = Tween::ScaleY(t, 1, timeY).SetRelative().SetEase(curves.warpY).SetLoops(-1, LoopType::Restart);
}

void FloatingWarpAnimation::OnDestroy() {
    _x.Kill(false);
    _y.Kill(false);
}

} // namespace ostrel

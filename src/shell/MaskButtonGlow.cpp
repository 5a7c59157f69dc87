/*
 * Endless glow sweep between the starting local x and its mirror: a start at -120 runs to 120,
 * then jumps back.
 */
#include "shell/MaskButtonGlow.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void MaskButtonGlow::Start() {
    leftX = transform()->localPosition().x;
    rightX = -leftX;
    Tween::LocalMoveX(transform(), rightX, 1.5f).SetLoops(-1, LoopType::Restart);
}

} // namespace ostrel

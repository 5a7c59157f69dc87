#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace ostrel {

/// A soft wobble of the x and y scale for ever, shaped by the constants' warp curves.
class FloatingWarpAnimation : public Component {
public:
    float timeX = 1;
    float timeY = 1;

    /// Editor fields "timeX", "timeY".
    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

private:
    TweenHandle _x, _y;
};

} // namespace ostrel

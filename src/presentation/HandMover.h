#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace ostrel {

/// Bobs its object 50 units up and back for ever (the tutorial's pointing hand).
class HandMover : public Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    TweenHandle _tween;
};

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Bobs a button up and down by half a unit, once a second, for as long as it lives.
class ButtonMoveAnimation : public Component {
public:
    void Start() override;
};

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Shakes a button that refuses a press, as a "no".
class DisabledButtonShake : public Component {
public:
    /// Ends the button's running tweens, then shakes its rotation about z for 1 s, fading out.
    void Shake();
};

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// A glow that sweeps across its button, from its own x to the mirrored x, every 1.5 s.
class MaskButtonGlow : public Component {
public:
    void Start() override;

private:
    float leftX = 0;
    float rightX = 0;
};

} // namespace ostrel

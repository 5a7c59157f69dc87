#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Where the scene is heard from (usually on the main camera). Sound is not placed in space yet, so
/// a listener only makes itself known to the audio service while it is active and enabled.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ostrel

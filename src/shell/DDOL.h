#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// Keeps its object (a root object) alive across scene loads.
class DDOL : public Component {
public:
    void Awake() override;
};

} // namespace ostrel

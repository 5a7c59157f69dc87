#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace ostrel {

/// Deactivates its object as soon as it is created (objects kept active in the editor for layout).
class DisableOnAwake : public Component {
public:
    void Awake() override { gameObject()->SetActive(false); }
};

} // namespace ostrel

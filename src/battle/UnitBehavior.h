#pragma once
#include "platform/core/Component.h"

namespace ostrel {

/// What a unit does in a fight (melee, ranged, healer); the unit controller starts it when the
/// battle starts.
class UnitBehavior : public Component {
public:
    /// Begins seeking targets.
    virtual void Activate() = 0;
};

} // namespace ostrel

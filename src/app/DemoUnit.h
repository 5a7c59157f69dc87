#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/fx/ParticleSystem.h"

namespace ostrel {

/// A unit of the built-in demo scene: throws a few sparks at every strike of its attack animation.
class DemoUnit : public Component {
public:
    /// The sparks in front of the unit.
    Ref<ParticleSystem> sparks;

    /// The attack state's strike event.
    void AnimOnHit();
    /// Registers the strike handler with the animation events (once).
    static void RegisterHandlers();
};

} // namespace ostrel

#pragma once
#include <string>

#include "platform/core/Field.h"

namespace ostrel {

/// A named moment on a state's timeline: when the state's time crosses `time`, the animator calls the
/// handler registered under `handler` on its object's components (see AnimationEvents).
struct AnimationEvent {
    float time = 0;      ///< normalised time in the state, 0 (start) to 1 (end); values outside are clamped
    std::string handler; ///< the name handlers are registered under, e.g. "AnimOnHit"

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("handler", handler);
    }
};

} // namespace ostrel

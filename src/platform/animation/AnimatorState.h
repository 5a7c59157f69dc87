#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Field.h"

namespace ostrel {

/// One state of an animator controller: a clip of `length` seconds, played once or looped, with the
/// events on its timeline.
struct AnimatorState {
    std::string name;  ///< what Play and CrossFade name, e.g. "Attack"
    float length = 1;  ///< seconds of one pass at speed 1; a state of length 0 or less never advances
    bool loop = false; ///< looping states start a new pass at the end; others hold their last pose
    std::vector<AnimationEvent> events; ///< in any order; they fire in time order

    void Fields(FieldVisitor& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("events", events);
    }
};

} // namespace ostrel

#pragma once
#include "platform/core/Field.h"

namespace ostrel {

/// One key of an AnimationCurve: the value at a time, and the slopes (value per unit of time) with
/// which the curve arrives at it and leaves it. In content: {"time", "value", "inTangent", "outTangent"}.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/tween/SequenceHandle.h"

namespace ostrel {

/// Now and then a little shake and a swell of the scale, for ever (a reward that wants a tap).
class ScaleShakeAnimation : public Component {
public:
    /// What shakes; this object when not set.
    Ref<Transform> targetTransform;

    /// Editor field "targetTransform".
    void Fields(FieldVisitor& v) override { v("targetTransform", targetTransform); }
    void Start() override;
    void OnDestroy() override;

private:
    SequenceHandle _sequence;
};

} // namespace ostrel

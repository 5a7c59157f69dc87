#pragma once

namespace ostrel {

class Object;

/// What a tween drives: reads its start value once, then writes the value for each interpolation
/// factor. The tween owns the timing and checks that the target still exists before every call.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value from `target` (null for tweens without one); with `relative` the end value
    /// given at creation is a change from the start.
    virtual void Capture(Object* target, bool relative) = 0;
    /// Writes the value at `factor` (0 = start, 1 = end, unclamped so eases may overshoot), moved on by
    /// `increments` whole changes (Incremental loops).
    virtual void Apply(Object* target, float factor, int increments) = 0;
};

} // namespace ostrel

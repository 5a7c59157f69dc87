#pragma once
#include <vector>

#include "platform/core/Field.h"
#include "platform/tween/Keyframe.h"

namespace ostrel {

/// A keyframed curve of one float over time, cubic Hermite between neighbouring keys. Used as tween
/// eases and evaluated directly by game code. A value type: copy it freely, declare it as a component
/// or asset field ({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]}).
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// A curve through `keys` (sorted by time here).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth step from (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    /// The curve's value at `time`: the first key's value before it, the last key's value after it,
    /// 0 with no key. A key with an infinite tangent holds its value up to the next key (a step).
    /// Keys loaded from content are taken in the order written, which must be by time.
    float Evaluate(float time) const;

    /// Adds a key at its place in time order; returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

    bool operator==(const AnimationCurve&) const = default;

    void Fields(FieldVisitor& v) { v("keys", _keys); }

private:
    std::vector<Keyframe> _keys;
};

} // namespace ostrel

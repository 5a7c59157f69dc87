#pragma once
#include <utility>

#include "platform/tween/TweenDriver.h"

namespace ostrel {

/// Interpolates a value of type T (float or a glm vector) between its start and end. `Access` reads
/// and writes that value on the target: `T Get(Object*)` and `void Set(Object*, const T&)`.
template <class T, class Access> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Access access, const T& end) : _access(std::move(access)), _end(end) {}

    void Capture(Object* target, bool relative) override {
        _start = _access.Get(target);
        if (relative) _end = _start + _end;
        _change = _end - _start;
    }

    void Apply(Object* target, float factor, int increments) override {
        // The ends are written exactly, so a completed tween leaves precisely its end value.
        if (increments == 0 && factor == 1)
            _access.Set(target, _end);
        else if (increments == 0 && factor == 0)
            _access.Set(target, _start);
        else
            _access.Set(target, _start + _change * (factor + static_cast<float>(increments)));
    }

private:
    Access _access;
    T _start{};
    T _end{};
    T _change{};
};

} // namespace ostrel

#pragma once
#include <memory>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenDriver.h"

namespace ostrel {

/// A tween of one value over a duration: the timeline of TweenCore, an ease (named or a curve) and
/// a driver that reads and writes the value.
class PropertyTween final : public TweenCore {
public:
    PropertyTween(std::unique_ptr<TweenDriver> driver, float duration, Ease ease);

    void SetEase(Ease ease) override;
    /// The curve's value at the loop's progress is the interpolation factor, unclamped.
    void SetEase(const AnimationCurve& curve) override;
    double LoopDuration() const override { return _duration; }
    void Release() override;

protected:
    void Startup() override;
    void ApplyLoop(int loop, double local, bool callbacks) override;
    void Rewind() override;

private:
    std::unique_ptr<TweenDriver> _driver;
    double _duration;
    Ease _ease;
    bool _useCurve = false;
    AnimationCurve _curve;
};

} // namespace ostrel

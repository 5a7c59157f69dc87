/*
 * Plays one value over a loop. Startup lets the driver capture its start and end, then ApplyLoop
 * turns local time into progress, progress into a factor through the curve or the named ease, and
 * hands that to the driver. Once Release has dropped the driver, these steps do nothing.
 */
#include "platform/tween/PropertyTween.h"

namespace ostrel {

PropertyTween::PropertyTween(std::unique_ptr<TweenDriver> driver, float duration, Ease ease)
    : _driver(std::move(driver)), _duration(duration > 0 ? duration : 0), _ease(ease) {}

void PropertyTween::SetEase(Ease ease) {
    _ease = ease;
    _useCurve = false;
}

void PropertyTween::SetEase(const AnimationCurve& curve) {
    _curve = curve;
    _useCurve = true;
}

void PropertyTween::Release() {
    _driver.reset();
    TweenCore::Release();
}

void PropertyTween::Startup() {
    if (_driver) _driver->Capture(Target(), relative());
}

void PropertyTween::ApplyLoop(int loop, double local, bool) {
    if (!_driver) return;
    if (TargetLost()) return Kill();
    // A zero duration counts as finished, which also avoids dividing by zero.
    float progress = _duration > 0 ? static_cast<float>(local / _duration) : 1;
    // A Yoyo loop going back plays the forward loop in reverse, ease included.
    if (loopType() == LoopType::Yoyo && (loop & 1)) progress = 1 - progress;
    float factor = _useCurve ? _curve.Evaluate(progress) : EaseFactor(_ease, progress);
    _driver->Apply(Target(), factor, loopType() == LoopType::Incremental ? loop : 0);
}

void PropertyTween::Rewind() {
    if (_driver && !TargetLost()) _driver->Apply(Target(), 0, 0);
}

} // namespace ostrel

/*
 * Start builds one endless sequence of tilts about z, dying down from 4 degrees to 2 and then 0,
 * followed by a swell and return of the scale; OnDestroy kills it.
 */
#include "presentation/ScaleShakeAnimation.h"

#include "platform/core/Random.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tween.h"

namespace ostrel {

void ScaleShakeAnimation::Start() {
    Transform* t = targetTransform ? targetTransform.Get() : transform();
    // Read once, so each swell returns to this same size and the loops do not add up.
    const glm::vec3 s = t->localScale();
    // Drawn once per object, so several of them drift out of step.
    const float grow = Random::Range(0.5f, 0.7f), shrink = Random::Range(0.3f, 0.5f);
    _sequence = Tween::Sequence();
    _sequence.SetTarget(this);
    _sequence.Append(Tween::LocalRotate(t, {0, 0, -4}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 4}, 0.3f))
        .Append(Tween::LocalRotate(t, {0, 0, -2}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 2}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 0}, 0.1f))
        .Append(Tween::Scale(t, s + glm::vec3(0.1f), grow))
        .Append(Tween::Scale(t, s, shrink));
    _sequence.SetLoops(-1).SetDelay(Random::Range(1.0f, 2.0f));
}

void ScaleShakeAnimation::OnDestroy() {
    _sequence.Kill(false);
}

} // namespace ostrel

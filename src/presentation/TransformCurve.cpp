/*
 * Places the transform once per frame on a curve that leaves the start towards cPoint and bends to
 * the target.
 */
#include "presentation/TransformCurve.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace ostrel {

Routine TransformCurve::Curve(Transform* transform, glm::vec3 cPoint, glm::vec3 targetPos, float duration,
                              AnimationCurve curve) {
    Ref<Transform> ref(transform);
    if (!ref) co_return;
    float elapsed = 0;
    const glm::vec3 start = ref->position();
    while (elapsed < duration) {
        elapsed = std::min(elapsed + Time::deltaTime(), duration);
        // At u = 0.5 the position is a quarter start, half cPoint and a quarter target.
        const float u = curve.Evaluate(elapsed / duration);
        const float v = 1 - u;
        ref->SetPosition(v * v * start + 2 * v * u * cPoint + u * u * targetPos);
        co_await NextFrame();
        // The transform may have been destroyed during the wait.
        if (!ref) co_return;
    }
    // Covers a duration of 0 and a curve that does not end at 1.
    ref->SetPosition(targetPos);
}

} // namespace ostrel

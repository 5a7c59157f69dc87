/*
 * Drives the key with a single endless tween sequence, built in Start and killed in OnDestroy.
 * Each pass starts a shake while the key rocks, then swells and shrinks it.
 */
#include "progression/KeyBubble.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "shell/ButtonBase.h"

namespace ostrel {

namespace {
// How far the key shakes, in each direction, at most.
constexpr float kShakeDistance = 10;
} // namespace

void KeyBubble::Fields(FieldVisitor& v) {
    v("bubble", bubble);
    v("key", key);
    v("button", button);
}

void KeyBubble::Start() {
    Image* image = key.Get();
    if (!image) return;
    Transform* t = image->transform();
    const float swell = Random::Range(1.03f, 1.1f);
    const float swellTime = Random::Range(0.5f, 0.7f);
    const float shrinkTime = Random::Range(0.3f, 0.5f);
    // The callback runs again on every loop, so it holds a Ref and checks it each time instead of
    // keeping the raw pointer.
    Ref<Transform> target = t;
    _wobble = Tween::Sequence();
    _wobble.InsertCallback(0, [target] {
        if (Transform* k = target.Get()) {
            // Drawn inside the callback, so each pass shakes differently, while the swell keeps
            // the values drawn above.
            const glm::vec3 strength{Random::Range(-kShakeDistance, kShakeDistance),
                                     Random::Range(-kShakeDistance, kShakeDistance), 0};
            Tween::ShakePosition(k, 0.7f, strength, 10, 90, true);
        }
    });
    // The callback takes no time, so the rocking starts together with the shake. Rocking lasts 1 s
    // and the swell 0.8 to 1.2 s, making a pass 1.8 to 2.2 s. It ends at rotation 0 and scale 1,
    // so a key that starts in that pose loops without a jump.
    _wobble.Append(Tween::LocalRotate(t, {0, 0, -5}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 5}, 0.3f))
        .Append(Tween::LocalRotate(t, {0, 0, -2}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 2}, 0.2f))
        .Append(Tween::LocalRotate(t, {0, 0, 0}, 0.1f))
        .Append(Tween::Scale(t, swell, swellTime))
        .Append(Tween::Scale(t, 1, shrinkTime))
        .SetLoops(-1, LoopType::Restart);
}

void KeyBubble::OnDestroy() {
    _wobble.Kill();
}

} // namespace ostrel

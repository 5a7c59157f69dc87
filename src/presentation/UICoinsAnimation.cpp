/*
 * Builds one tween sequence in which coins pop out from the centre, fly to a point and shrink
 * away, with a vibration scheduled for each coin used. Animate replaces whatever _sequence held,
 * and OnDestroy kills it, so one handle covers the whole burst.
 */
#include "presentation/UICoinsAnimation.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {
constexpr float SPREAD_STAGGER = 0.036f; // between coins leaving the centre
constexpr float FLIGHT_STAGGER = 0.024f; // between coins leaving for the target
constexpr float HAPTIC_STAGGER = 0.035f;
} // namespace

void UICoinsAnimation::OnDestroy() {
    _sequence.Kill(false);
}

void UICoinsAnimation::Animate(Transform* target, int amount, float radius) {
    const int n = std::min(amount, static_cast<int>(coins.size()));
    if (n <= 0 || !target) return;
    // The position is copied once, so a target that moves during the flight is not followed.
    const glm::vec3 p = target->position();
    _sequence.Kill(false);
    _sequence = Tween::Sequence();
    _sequence.SetTarget(this);
    // The flight waits for the full spread: with 10 coins it is 0.36, so the last coin settles at
    // 0.324 + 0.2 = 0.524 and the first leaves at 0.56.
    const float flightStart = static_cast<float>(n) * SPREAD_STAGGER;
    for (int i = 0; i < n; ++i) {
        GameObject* coin = coins[static_cast<size_t>(i)].Get();
        // An empty entry still uses up its index, leaving a gap in the timing.
        if (!coin) continue;
        Transform* t = coin->transform();
        t->SetLocalPosition(glm::vec3(0));
        coin->SetActive(true);
        const float fi = static_cast<float>(i);
        const glm::vec2 u = Random::insideUnitCircle();
        _sequence.Insert(fi * SPREAD_STAGGER, Tween::LocalMove(t, glm::vec3(u * radius, 0), 0.2f));
        _sequence.Insert(fi * SPREAD_STAGGER, Tween::Scale(t, 0.7f, 0.1f));
        _sequence.Insert(flightStart + 0.2f + fi * FLIGHT_STAGGER, Tween::Move(t, p, 0.4f));
        // Shrinking starts 0.5 s after this coin's own departure, 0.1 s after its 0.4 s move has
        // ended.
        _sequence.Insert(flightStart + 0.7f + fi * FLIGHT_STAGGER, Tween::Scale(t, 0, 0.2f));
        _sequence.InsertCallback(fi * HAPTIC_STAGGER + 0.8f,
                                 [] { VibrationMgr::VibrateTransient(0.2f, 0.3f); });
    }
}

} // namespace ostrel

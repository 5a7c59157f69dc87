/*
 * Turns a tween's progress into an eased factor, with a closed formula for each ease and no stored
 * state. Progress is clamped first, so the formulas only deal with 0 to 1. Out eases are the in
 * shape run backwards through `u`, and most in-out eases are built from the in shape by `InOut`.
 * The result itself is not clamped: back and elastic eases leave the 0 to 1 range on purpose.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // the usual overshoot: about 10 % past the end
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3; // period 0.3 of the whole tween
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas of the same width factor, each shifted to its own low point: 0, 0.75, 0.9375 and
// 0.984375. Neighbours meet at 1, for example at t = 2 / 2.75, where the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// Mirrors an in-ease into the matching in-out ease.
template <class In> float InOut(float t, In in) {
    // Both halves give 0.5 in the middle when in(1) is 1. With a square and t = 0.75, the second
    // half gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

float EaseFactor(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InOutCubic:
        return InOut(t, [](float x) { return x * x * x; });
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - u * u * u * u;
    case Ease::InOutQuart:
        return InOut(t, [](float x) { return x * x * x * x; });
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - u * u * u * u * u;
    case Ease::InOutQuint:
        return InOut(t, [](float x) { return x * x * x * x * x; });
    case Ease::InExpo:
        // The power is still 2^-10, about 0.001, at t = 0, so the exact start needs its own case.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t == 0 || t == 1 ? t : InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
    case Ease::InCirc:
        // The clamp keeps the root's argument from going negative.
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - u * u);
    case Ease::InOutCirc:
        return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
    case Ease::InBack:
        // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1 - (kBack + 1) * u * u * u + kBack * u * u;
    case Ease::InOutBack:
        return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
    case Ease::InElastic:
        // Both ends are returned exactly, because the decaying sine does not reach 0 at the start.
        return t == 0 || t == 1 ? t : -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
    case Ease::OutElastic:
        return t == 0 || t == 1 ? t : std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
        return t == 0 || t == 1 ? t : InOut(t, [](float x) {
            return -std::pow(2.0f, 10 * x - 10) * std::sin((10 * x - 11.125f) * kElasticInOut);
        });
    case Ease::InBounce:
        return 1 - OutBounce(u);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // Reached only by a value that matches no case; it then behaves as Linear.
    return t;
}

} // namespace ostrel

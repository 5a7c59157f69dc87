/*
 * Pins the shape of each ease function, then checks how running tweens apply them. The table gives
 * each ease's expected factor half-way and whether it leaves the range 0 to 1, and one loop tests
 * the factors directly without a world. The fixture tests then step time and read the transforms,
 * which shows when an ease is chosen and that overshoot reaches the value.
 */
#include <algorithm>

#include "TweenTestSupport.h"

namespace ostrel::test {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;    // the factor half-way through
    bool overshoots; // goes outside 0..1 on the way
};

// In and Out variants mirror each other, so their half-way factors add up to 1 (InSine 0.292893 +
// OutSine 0.707107), and InOut variants pass through 0.5. A new ease needs one row here.
const EaseCase kEases[] = {
    {Ease::Linear, 0.5f, false},         {Ease::InSine, 0.292893f, false},
    {Ease::OutSine, 0.707107f, false},   {Ease::InOutSine, 0.5f, false},
    {Ease::InQuad, 0.25f, false},        {Ease::OutQuad, 0.75f, false},
    {Ease::InOutQuad, 0.5f, false},      {Ease::InCubic, 0.125f, false},
    {Ease::OutCubic, 0.875f, false},     {Ease::InOutCubic, 0.5f, false},
    {Ease::InQuart, 0.0625f, false},     {Ease::OutQuart, 0.9375f, false},
    {Ease::InOutQuart, 0.5f, false},     {Ease::InQuint, 0.03125f, false},
    {Ease::OutQuint, 0.96875f, false},   {Ease::InOutQuint, 0.5f, false},
    {Ease::InExpo, 0.03125f, false},     {Ease::OutExpo, 0.96875f, false},
    {Ease::InOutExpo, 0.5f, false},      {Ease::InCirc, 0.133975f, false},
    {Ease::OutCirc, 0.866025f, false},   {Ease::InOutCirc, 0.5f, false},
    {Ease::InBack, -0.0876975f, true},   {Ease::OutBack, 1.0876975f, true},
    {Ease::InOutBack, 0.5f, true},       {Ease::InElastic, -0.015625f, true},
    {Ease::OutElastic, 1.015625f, true}, {Ease::InOutElastic, 0.5f, true},
    {Ease::InBounce, 0.234375f, false},  {Ease::OutBounce, 0.765625f, false},
    {Ease::InOutBounce, 0.5f, false},
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndMatchesItsShape) {
    for (const EaseCase& c : kEases) {
        SCOPED_TRACE(DescribeEnum(c.ease).NameOf(static_cast<int>(c.ease)));
        EXPECT_NEAR(EaseFactor(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EaseFactor(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(EaseFactor(c.ease, 0.5f), c.atHalf, 1e-5);
        // Starting from 0 and 1 means the range grows only when a sample falls outside it. The
        // comparison works both ways: an ease marked as overshooting must do so, and the others
        // must not, beyond a rounding margin of 1e-4.
        float low = 0, high = 1;
        for (int i = 0; i <= 1000; ++i) {
            float f = EaseFactor(c.ease, i / 1000.0f);
            low = std::min(low, f);
            high = std::max(high, f);
        }
        EXPECT_EQ(low < -1e-4f || high > 1 + 1e-4f, c.overshoots) << "range " << low << ".." << high;
    }
}

TEST(EaseTest, EveryNamedEaseIsInTheTable) {
    EXPECT_EQ(DescribeEnum(Ease{}).Entries().size(), std::size(kEases));
}

TEST(EaseTest, ProgressOutsideTheTweenIsClamped) {
    // OutBack shows the clamp clearly, because its formula carried on to progress 2 would give
    // about 5.4 instead of 1.
    EXPECT_EQ(EaseFactor(Ease::OutBack, -1), 0);
    EXPECT_EQ(EaseFactor(Ease::OutBack, 2), 1);
}

class TweenEaseTest : public TweenTest {};

TEST_F(TweenEaseTest, TweensWithoutAnEaseTakeTheLibraryDefaultWhenMade) {
    Transform* a = NewTransform();
    Transform* b = NewTransform();
    Tween::Service().SetDefaultEase(Ease::InCubic);
    Tween::MoveX(a, 1, 1);
    // Changing the default after the first tween is made must not affect it: half-way, a is at
    // 0.5³ = 0.125 while b, made under Linear, is at 0.5.
    Tween::Service().SetDefaultEase(Ease::Linear);
    Tween::MoveX(b, 1, 1);
    StepSeconds(0.5);
    EXPECT_NEAR(a->position().x, 0.125f, 1e-3);
    EXPECT_NEAR(b->position().x, 0.5f, 1e-3);
}

TEST_F(TweenEaseTest, CurveEaseIsUsedUnclampedAndEndsOnTheEndValue) {
    // An arc: the curve rises to 1.5 half-way, then settles on 1.
    AnimationCurve arc({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    Transform* t = NewTransform();
    Tween::MoveY(t, 2, 1).SetEase(arc);
    StepSeconds(0.5);
    EXPECT_NEAR(t->position().y, 3, 1e-3) << "1.5 x the way: past the end value";
    StepSeconds(0.5);
    // The end value is reached exactly, however far the curve strayed on the way.
    EXPECT_FLOAT_EQ(t->position().y, 2);
}

TEST_F(TweenEaseTest, OvershootingEasesCarryTheValuePastItsEnd) {
    for (Ease ease : {Ease::OutBack, Ease::OutElastic}) {
        Transform* t = NewTransform();
        Tween::Scale(t, 2, 1).SetEase(ease);
        // The peak is sampled after each frame, since the final value alone would look the same
        // with an ease that never overshoots. The sixty frames cover the whole one-second tween.
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            world.StepFrames(1);
            highest = std::max(highest, t->localScale().x);
        }
        EXPECT_GT(highest, 2.01f);
        EXPECT_FLOAT_EQ(t->localScale().x, 2);
    }
}

} // namespace
} // namespace ostrel::test

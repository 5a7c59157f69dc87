/*
 * Checks that an animator which is switched off, or whose object is inactive, stands still and
 * later carries on from the same point. Each way of freezing is a table entry applied in the
 * middle of a state, left for two passes' worth of frames and then undone. A separate test changes
 * the state during the freeze.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "AnimationTestKit.h"

namespace ostrel::test {
namespace {

// Two ways a unit's animation stops: its animator switched off (a freeze), or its object inactive.
struct FreezeCase {
    const char* what;
    // Called with true to freeze and with false to thaw, so each entry must undo exactly what it
    // did.
    std::function<void(Animator&, bool frozen)> apply;
};
void PrintTo(const FreezeCase& c, std::ostream* os) {
    *os << c.what;
}

class FreezeTest : public AnimationTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAnimatorKeepsItsTimeAndFiresNothingThenContinues) {
    Animator* animator = Spawn(AddController({State("Attack", 1, true, {{0.26f, "Hit"}})}));
    animator->Play("Attack");
    world.StepFrames(10);
    double before = animator->normalizedTime();

    GetParam().apply(*animator, true);
    world.StepFrames(120); // two whole passes would have struck twice
    EXPECT_TRUE(listener->heard.empty()) << GetParam().what;
    // Compared with the time read just before the freeze: frozen frames add nothing and are not
    // made up for later.
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), before) << GetParam().what;
    EXPECT_EQ(animator->currentStateName(), "Attack");

    GetParam().apply(*animator, false); // thawed after frame 130; 0.26 is 5.6 frames on from 10/60
    world.StepFrames(10);
    EXPECT_EQ(listener->FramesOf("Hit"), (std::vector<long long>{136})) << GetParam().what;
}

const FreezeCase kFreezes[] = {
    {"animator disabled", [](Animator& a, bool frozen) { a.SetEnabled(!frozen); }},
    {"object inactive", [](Animator& a, bool frozen) { a.gameObject()->SetActive(!frozen); }},
};

INSTANTIATE_TEST_SUITE_P(Ways, FreezeTest, ::testing::ValuesIn(kFreezes));

TEST_F(AnimationTest, FrozenAnimatorTakesANewStateAndStartsItWhenThawed) {
    Animator* animator =
        Spawn(AddController({State("Attack", 1, true, {{0.26f, "Hit"}}), State("Victory", 2, true)}));
    animator->Play("Attack");
    world.StepFrames(10);
    animator->SetEnabled(false);
    // The new state is taken at once even while disabled, but neither its time nor its blend
    // moves.
    animator->CrossFade("Victory", 0.1f);
    world.StepFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Victory");
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0);
    EXPECT_TRUE(animator->IsInTransition()) << "the blend waits too";
    animator->SetEnabled(true);
    world.StepFrames(60);
    // 60 frames are 1 s, half of the 2 s Victory; the 30 frozen frames do not count.
    EXPECT_NEAR(animator->normalizedTime(), 0.5, 1e-6);
    // Attack was left after 10 frames and its Hit was due in frame 16.
    EXPECT_TRUE(listener->heard.empty());
}

} // namespace
} // namespace ostrel::test

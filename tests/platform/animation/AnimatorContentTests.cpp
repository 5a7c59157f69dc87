/*
 * Checks where an animator gets its controller and its first state, and what it does when either
 * is missing. One test loads both from JSON content and follows them through to a fired event; the
 * others build controllers in code, with no default state, with one that does not exist, or with
 * no controller at all. The parameterised test makes calls that cannot be carried out and checks
 * that a blend already under way is left exactly as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "AnimationTestKit.h"
#include "platform/core/Instantiate.h"

namespace ostrel::test {
namespace {

// Run is listed before Idle, so seeing Idle play proves that defaultState is used and not the
// first entry. Death leaves out "loop" and must load as non-looping.
const char* kSoldierController = R"({
  "type": "AnimatorController", "defaultState": "Idle",
  "states": [
    {"name": "Run", "length": 0.8, "loop": true},
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Attack", "length": 1, "loop": true, "events": [{"time": 0.26, "handler": "Hit"}]},
    {"name": "Death", "length": 1.5}
  ]})";

// The controller is named by its asset path, which must match the one given to LoadContent.
// Listener can be named here because the fixture registers it as a component type.
const char* kSoldier = R"({
  "name": "Soldier",
  "components": [{"type": "Listener"},
                 {"type": "Animator", "controller": "assets/anim/Soldier", "speed": 1.5}]
})";

TEST_F(AnimationTest, ControllersAndAnimatorsLoadFromContent) {
    ASSERT_EQ(
        world.LoadContent({{"assets/anim/Soldier", kSoldierController}, {"templates/Soldier", kSoldier}}),
        "");
    auto* controller = Resources::Load<AnimatorController>("assets/anim/Soldier");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states.size(), 4u);
    EXPECT_FLOAT_EQ(controller->states[0].length, 0.8f);
    EXPECT_FALSE(controller->states[3].loop);
    ASSERT_EQ(controller->states[2].events.size(), 1u);
    EXPECT_EQ(controller->states[2].events[0].handler, "Hit");

    Animator* animator = Instantiate(Resources::Load<Animator>("templates/Soldier"));
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller.Get(), controller) << "the asset is shared, not copied";
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the default state plays from the start";

    animator->CrossFade("Attack", 0.1f);
    // 12 frames cover the first hit, in frame 11, and stop well before the next pass brings
    // another at about frame 50.
    world.StepFrames(12); // 0.26 / 1.5 speed = 10.4 frames
    EXPECT_EQ(animator->GetComponent<Listener>()->FramesOf("Hit"), (std::vector<long long>{11}));
}

TEST_F(AnimationTest, WithoutADefaultStateTheFirstStatePlays) {
    Animator* animator = Spawn(AddController({State("Run", 1, true), State("Idle", 1, true)}));
    world.StepFrames(6);
    EXPECT_EQ(animator->currentStateName(), "Run");
    // Six frames of 1/60 s are 0.1 s, a tenth of the 1 s state.
    EXPECT_NEAR(animator->normalizedTime(), 0.1, 1e-6);
}

TEST_F(AnimationTest, ADefaultStateThatDoesNotExistIsReportedOnce) {
    Animator* animator = Spawn(AddController({State("Run", 1, true)}, "Dance"));
    world.StepFrames(5);
    // A wrong default is not replaced by the first state, unlike an empty one: nothing plays.
    EXPECT_EQ(animator->currentStateName(), "");
    int lines = 0;
    for (const std::string& line : world.logLines())
        lines += line.find("\"Dance\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Calls that name nothing playable: one log line each, and the animator carries on as it was.
struct RefusedCase {
    const char* what;
    std::function<void(Animator&)> call;
    // A fragment that the single log line must contain.
    const char* logged;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what;
}

class RefusedTest : public AnimationTest, public ::testing::WithParamInterface<RefusedCase> {};

// Starts from a blend in progress: CrossFade over 0.5 of Run's 1 s takes 30 frames, so after 12 it
// is 0.4 done and Attack is still the previous state. A refused call that restarted or ended the
// blend would show in the time, the weight or the previous state.
TEST_P(RefusedTest, IsOneLogLineAndNoChange) {
    Animator* animator = Spawn(AddController({State("Attack", 1, true), State("Run", 1, true)}));
    animator->Play("Attack");
    animator->CrossFade("Run", 0.5f);
    world.StepFrames(12);
    // Leaves only the refused call's own output to be counted.
    world.ClearLog();
    double time = animator->normalizedTime();
    float weight = animator->blendWeight();

    GetParam().call(*animator);
    ASSERT_EQ(world.logLines().size(), 1u) << GetParam().what;
    EXPECT_NE(world.logLines()[0].find(GetParam().logged), std::string::npos) << world.logLines()[0];
    EXPECT_EQ(animator->currentStateName(), "Run");
    // No frame passes between the two readings, so they must be equal to the last bit.
    EXPECT_EQ(animator->normalizedTime(), time);
    EXPECT_EQ(animator->blendWeight(), weight);
    ASSERT_NE(animator->GetPreviousStateInfo().state, nullptr);
    EXPECT_EQ(animator->GetPreviousStateInfo().state->name, "Attack");
}

// The layer case names a state that does exist, so only the layer can be the reason for the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Calls, RefusedTest,
    ::testing::Values(
        RefusedCase{"CrossFade to an unknown state", [](Animator& a) { a.CrossFade("Dance1", 0.1f); },
                    "no state \"Dance1\""},
        RefusedCase{"Play of an unknown state", [](Animator& a) { a.Play("Dance2"); }, "no state \"Dance2\""},
        RefusedCase{"another layer", [](Animator& a) { a.CrossFade("Attack", 0.1f, 1); }, "layer 1"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimationTest, WithoutAControllerNothingPlaysAndCallsAreRefused) {
    Animator* animator = Spawn(nullptr);
    animator->CrossFade("Run", 0.1f);
    world.StepFrames(3);
    EXPECT_EQ(animator->currentStateName(), "");
    // With no state playing the info carries a null state, so callers have to test it before using
    // its name.
    EXPECT_EQ(animator->GetCurrentStateInfo().state, nullptr);
    EXPECT_TRUE(world.Logged("without a controller"));
}

} // namespace
} // namespace ostrel::test

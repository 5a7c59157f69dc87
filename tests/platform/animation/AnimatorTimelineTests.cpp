/*
 * Checks how an animator's time advances and in which frame each event fires. A table covers
 * passes, starting offsets, non-looping states and speed by listing the exact frames in which
 * "Hit" is heard; single tests then cover one very long step, the time scale, and the difference
 * between CrossFade and Play. Event times, offsets and normalizedTime are fractions of the state's
 * length, not seconds, so the same event comes sooner in a shorter state.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AnimationTestKit.h"

namespace ostrel::test {
namespace {

// The headless step is 1/60 s; event times below keep clear of frame boundaries, so each expected
// frame is the first whose end passes the event.
struct TimelineCase {
    const char* what;
    AnimatorState state;
    // Where Play starts. An event exactly at this point still fires on the first advance, while
    // one before it waits for the next pass: from 0.15, an event at 0.12 comes 0.97 s later, in
    // frame 59.
    float offset;
    // Multiplies the time each frame adds. At 2 an event at 0.26 s comes after 7.8 frames, so in
    // frame 8. At 0 nothing advances, and even an event at the starting point stays silent.
    float speed;
    int frames;
    // Frame numbers counted from 1. For a looping 1 s state with an event at 0.26, the event falls
    // at 15.6, 75.6 and 135.6 frames, giving 16, 76 and 136.
    std::vector<long long> hitFrames;
};
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.what;
}

class TimelineTest : public AnimationTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineTest, EventsFireOncePerPassInTheFrameThatCrossesThem) {
    const TimelineCase& c = GetParam();
    Animator* animator = Spawn(AddController({c.state}));
    animator->speed = c.speed;
    animator->Play(c.state.name, 0, c.offset);
    world.StepFrames(c.frames);
    EXPECT_EQ(listener->FramesOf("Hit"), c.hitFrames) << c.what;
}

// clang-format off
const TimelineCase kTimelines[] = {
    {"looping: once per pass",
     State("Attack", 1, true, {{0.26f, "Hit"}}), 0, 1, 150, {16, 76, 136}},
    {"an offset past the event waits for the next pass",
     State("Attack", 1, true, {{0.12f, "Hit"}}), 0.15f, 1, 130, {59, 119}},
    {"an event at 0 fires on the first advance from offset 0, then at each pass start",
     State("Attack", 1.01f, true, {{0, "Hit"}}), 0, 1, 130, {1, 61, 122}},
    {"an event at the starting offset fires on the first advance",
     State("Attack", 1.01f, true, {{0.3f, "Hit"}}), 0.3f, 1, 100, {1, 61}},
    {"non-looping: once, then the state holds",
     State("Death", 1, false, {{0.51f, "Hit"}}), 0, 1, 200, {31}},
    {"non-looping: an event at the end fires when the end is reached",
     State("Death", 0.5f, false, {{1, "Hit"}}), 0, 1, 100, {30}},
    {"speed scales the timeline",
     State("Attack", 1, true, {{0.26f, "Hit"}}), 0, 2, 70, {8, 38, 68}},
    {"speed 0 stands still",
     State("Attack", 1, true, {{0, "Hit"}}), 0, 0, 30, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, TimelineTest, ::testing::ValuesIn(kTimelines),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnimationTest, OneLongStepFiresEveryPassItSpansInTimelineOrder) {
    // The events are listed out of order on purpose: they must fire by time, not by position in
    // the list.
    Animator* animator = Spawn(AddController({State("Attack", 1, true, {{0.7f, "B"}, {0.2f, "A"}})}));
    animator->Play("Attack");
    world.StepRealtime(2.3, 1); // 0.2, 0.7, 1.2, 1.7, 2.2
    std::vector<std::string> order;
    for (const Heard& h : listener->heard)
        order.push_back(h.handler);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    EXPECT_NEAR(animator->normalizedTime(), 2.3, 1e-6);
    // normalizedTime keeps counting through the passes, while clipTime is the place within the
    // current one: 2.3 less two whole passes is 0.3.
    EXPECT_NEAR(animator->GetCurrentStateInfo().clipTime, 0.3, 1e-6);
}

TEST_F(AnimationTest, TheTimeScaleSlowsAnimators) {
    Animator* animator = Spawn(AddController({State("Attack", 1, true)}));
    animator->Play("Attack");
    Time::SetTimeScale(0.5f);
    world.StepRealtime(0.2, 3);
    // Three steps of 0.2 s at half speed add up to 0.3 s.
    EXPECT_NEAR(animator->normalizedTime(), 0.3, 1e-6);
}

TEST_F(AnimationTest, CrossFadeRestartsTheTimelineAndRecordsTheBlend) {
    Animator* animator =
        Spawn(AddController({State("Attack", 1, true, {{0.26f, "Hit"}}), State("Run", 0.5f, true)}));
    animator->Play("Attack");
    world.StepFrames(30); // Hit at 16; Attack at 0.5
    // Fading into the state already playing is a real restart: the old pass becomes the previous
    // state at 0.5 and the new one begins at 0.
    animator->CrossFade("Attack", 0.1f);
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->blendWeight(), 0);
    EXPECT_EQ(animator->GetPreviousStateInfo().state->name, "Attack");
    EXPECT_NEAR(animator->GetPreviousStateInfo().normalizedTime, 0.5, 1e-6);

    world.StepFrames(3); // the blend lasts 0.1 × 1 s = 6 frames
    EXPECT_NEAR(animator->blendWeight(), 0.5, 1e-4);
    EXPECT_NEAR(animator->GetPreviousStateInfo().normalizedTime, 0.55, 1e-4) << "the old pose keeps moving";
    // Looks at five and then seven frames, either side of the six the blend lasts, so rounding at
    // the boundary cannot decide the result.
    world.StepFrames(2);
    EXPECT_TRUE(animator->IsInTransition());
    world.StepFrames(2);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->blendWeight(), 1);
    EXPECT_EQ(animator->GetPreviousStateInfo().state, nullptr);

    world.StepFrames(70);
    // The restart moves the next hits to 30 + 15.6 and 30 + 75.6, so frames 46 and 106; without it
    // they would come in 76 and 136. The test stops at frame 107, just past the last one.
    EXPECT_EQ(listener->FramesOf("Hit"), (std::vector<long long>{16, 46, 106}))
        << "the pass restarted at frame 30";
}

TEST_F(AnimationTest, CrossFadeToAnotherStateStartsAtItsOffsetAndSilencesTheOldOne) {
    Animator* animator =
        Spawn(AddController({State("Attack", 1, true, {{0.26f, "Hit"}}), State("Run", 0.5f, true)}));
    animator->Play("Attack");
    world.StepFrames(10);
    animator->CrossFade("Run", 0.1f, 0, 0.5f);
    // The target counts as the current state from the moment of the call, not from the end of the
    // blend.
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->currentStateHash(), Animator::StringToHash("Run"));
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0.5);
    world.StepFrames(2); // the blend lasts 0.1 × 0.5 s = 3 frames
    EXPECT_TRUE(animator->IsInTransition());
    world.StepFrames(2);
    EXPECT_FALSE(animator->IsInTransition());
    world.StepFrames(100);
    // Only 10 of the 15.6 frames to the Hit had passed. The old state keeps moving during a blend
    // but must fire nothing.
    EXPECT_TRUE(listener->heard.empty()) << "Attack's event was still ahead when it was left";
}

TEST_F(AnimationTest, PlayCutsWithoutABlend) {
    Animator* animator = Spawn(AddController({State("Attack", 1, true), State("Run", 0.5f, true)}));
    animator->CrossFade("Run", 0.5f);
    // Play drops the blend that CrossFade has just begun and takes effect at once, with no frame
    // stepped in between.
    animator->Play("Attack", 0, 0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_DOUBLE_EQ(animator->normalizedTime(), 0.25);
}

} // namespace
} // namespace ostrel::test

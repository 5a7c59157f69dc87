/*
 * Checks the settings of a tween: delay, loops, relative ends, time scales, pausing, restarting
 * and ending with its target. Tests chain setters on a handle, step a known number of frames, then
 * read the transform, the handle or the call log. The handle can still be asked about a tween that
 * has ended, which several tests rely on. The plain TESTs at the end make their own TestWorld and
 * so see the service without the fixture's changes.
 */
#include "TweenTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ostrel::test {
namespace {

class TweenOptionTest : public TweenTest {};

TEST_F(TweenOptionTest, DelayIsWaitedOnceBeforeTheFirstLoopOnly) {
    Transform* t = NewTransform();
    TweenHandle h = Tween::LocalMoveX(t, 1, 1).SetDelay(0.5f).SetLoops(-1).OnStart(Note("start"));
    StepSeconds(0.45);
    EXPECT_EQ(t->localPosition().x, 0);
    EXPECT_TRUE(calls.empty()) << "OnStart waits for the delay";
    StepSeconds(0.55);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3);
    StepSeconds(
        1.25); // 2.25 s: a quarter into the second loop (a delay per loop would give 0.25 into the tween)
    EXPECT_NEAR(t->localPosition().x, 0.75f, 1e-3);
    EXPECT_EQ(calls.size(), 1u) << "OnStart fires once";
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 1);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    // Seconds to step before the check; where the loops should be over, it lies half a second past
    // their end.
    double at;
    float expected;
    bool complete;
};

TEST_F(TweenOptionTest, LoopsRestartYoyoAndIncrement) {
    // A yoyo on its way back plays the eased curve in reverse: at 1.25 s it is at time 0.75, where
    // OutQuad gives 1 - 0.25 * 0.25 = 0.9375; easing afresh from 1 to 0 would give 0.5625.
    // Incremental loops start where the last one ended, so the second runs from 1 to 2 and passes
    // 1.5 at 1.5 s.
    const LoopCase cases[] = {
        {"restart, second loop", LoopType::Restart, 2, Ease::Linear, 1.5, 0.5f, false},
        {"restart, end", LoopType::Restart, 2, Ease::Linear, 2.5, 1, true},
        {"yoyo, on the way back", LoopType::Yoyo, 2, Ease::Linear, 1.25, 0.75f, false},
        {"yoyo, eased on the way back", LoopType::Yoyo, 2, Ease::OutQuad, 1.25, 0.9375f, false},
        {"yoyo, even loops end at the start", LoopType::Yoyo, 2, Ease::Linear, 2.5, 0, true},
        {"yoyo, odd loops end at the end", LoopType::Yoyo, 3, Ease::Linear, 3.5, 1, true},
        {"incremental, second loop", LoopType::Incremental, 2, Ease::Linear, 1.5, 1.5f, false},
        {"incremental, end", LoopType::Incremental, 3, Ease::Linear, 3.5, 3, true},
        {"forever, many loops on", LoopType::Restart, -1, Ease::Linear, 3.25, 0.25f, false},
        {"forever yoyo", LoopType::Yoyo, -1, Ease::Linear, 3.25, 0.75f, false},
    };
    for (const LoopCase& c : cases) {
        Transform* t = NewTransform();
        TweenHandle h = Tween::LocalMoveX(t, 1, 1).SetLoops(c.loops, c.type).SetEase(c.ease);
        StepSeconds(c.at);
        EXPECT_NEAR(t->localPosition().x, c.expected, 1e-3) << c.name;
        EXPECT_EQ(h.IsComplete(), c.complete) << c.name;
    }
}

TEST_F(TweenOptionTest, RelativeEndIsAChangeFromTheStartAndRestartLoopsGoBackToThatStart) {
    Transform* coin = NewTransform();
    coin->SetLocalPosition({0, 2, 0});
    Tween::LocalMoveY(coin, 1.25f, 1).SetRelative();
    Transform* warp = NewTransform();
    Tween::ScaleX(warp, 1, 1).SetRelative().SetLoops(-1);
    StepSeconds(0.5);
    EXPECT_NEAR(warp->localScale().x, 1.5f, 1e-3);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(coin->localPosition().y, 3.25f);
    StepSeconds(0.5);
    EXPECT_NEAR(warp->localScale().x, 1.5f, 1e-3) << "the second loop starts from 1 again, not from 2";
}

TEST_F(TweenOptionTest, StartValueIsReadWhenTheDelayEnds) {
    Transform* t = NewTransform();
    Tween::MoveX(t, 10, 1).SetDelay(0.5f);
    StepSeconds(0.25);
    t->SetPosition({6, 0, 0}); // moved by someone else while the tween waits
    StepSeconds(0.75);
    // The start is read at 0.5 s, when the object is at 6, and half of the way from 6 to 10 is 8.
    // A start read on creation would give 5.
    EXPECT_NEAR(t->position().x, 8, 1e-2);
}

TEST_F(TweenOptionTest, PlainValuesColoursAndAlphaThroughGetterAndSetter) {
    float value = 2;
    Color colour{1, 0, 0, 1};
    Color label{0.2f, 0.4f, 0.6f, 1};
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 4, 1);
    Tween::ToColor([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0.5f}, 1);
    // The setter receives a whole colour, so the tween has to read the getter again while it runs
    // and change just the alpha. Holding on to the first colour would bring r back to 0.2.
    Tween::ToAlpha([&] { return label; }, [&](Color c) { label = c; }, 0, 0.5f);
    StepSeconds(0.25);
    label.r = 0.9f; // the text's colour changes meanwhile; only the alpha is the tween's
    StepSeconds(0.25);
    EXPECT_NEAR(value, 3, 1e-3);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3);
    EXPECT_NEAR(colour.b, 0.5f, 1e-3);
    EXPECT_NEAR(colour.a, 0.75f, 1e-3);
    EXPECT_EQ(label, (Color{0.9f, 0.4f, 0.6f, 0}));
}

struct ScaleCase {
    float engineScale;
    float tweenScale;
    int frames;
    float expected;
};

TEST_F(TweenOptionTest, TweensRunOnEngineTimeTimesTheirOwnScale) {
    // Progress is engine scale times tween scale times frames / 60, as in 2 * 0.5 * 30 / 60 = 0.5.
    // A zero for either scale stops the tween.
    const ScaleCase cases[] = {
        {1, 1, 30, 0.5f},    {2, 1, 15, 0.5f}, {1, 0.5f, 60, 0.5f},
        {2, 0.5f, 30, 0.5f}, {0, 1, 30, 0},    {1, 0, 30, 0},
    };
    for (const ScaleCase& c : cases) {
        Time::SetTimeScale(c.engineScale);
        Tween::Service().SetTimeScale(c.tweenScale);
        // Unfinished tweens of earlier cases can go on under the next scales, so each case moves a
        // transform of its own.
        Transform* t = NewTransform();
        Tween::MoveX(t, 1, 1);
        world.StepRealtime(1.0 / 60, c.frames); // real frames, so the engine's scale stretches game time
        EXPECT_NEAR(t->position().x, c.expected, 1e-3) << c.engineScale << " x " << c.tweenScale;
    }
    Time::SetTimeScale(1);
}

TEST_F(TweenOptionTest, TweensKeepRunningOnInactiveObjects) {
    Transform* parent = NewTransform("Queued dialog");
    Transform* child = NewTransform("Panel");
    child->SetParent(parent);
    // The child is inactive through its parent and `self` by its own flag; both tweens are made
    // after that and still run to their end.
    parent->gameObject()->SetActive(false);
    Transform* self = NewTransform("Hidden");
    self->gameObject()->SetActive(false);
    TweenHandle done = Tween::Scale(child, 0, 1).OnComplete(Note("done"));
    Tween::MoveY(self, 3, 1);
    StepSeconds(1);
    EXPECT_EQ(child->localScale(), glm::vec3(0));
    EXPECT_EQ(self->position().y, 3);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(TweenOptionTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* squad = GameObject::Create("Squad");
    bool setterCalledAfterDestroy = false;
    bool destroyed = false;
    TweenHandle grow = Tween::Scale(squad->transform(), 1, 1).OnComplete(Note("grown"));
    // To() is given no object, so SetTarget is what ties this tween to the squad's life. Its
    // setter records a call only once `destroyed` is set.
    TweenHandle custom =
        Tween::To([] { return 0.0f; }, [&](float) { setterCalledAfterDestroy |= destroyed; }, 1, 1)
            .SetTarget(squad);
    StepSeconds(0.25);
    Destroy(squad); // stays usable until the end of this frame
    // The squad goes away at the end of this frame and the setter may still run in it, so the flag
    // is set afterwards. The 60 frames that follow outlast the 0.75 s the tweens had left.
    world.StepFrames(1);
    destroyed = true;
    world.StepFrames(60);
    EXPECT_FALSE(grow.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_FALSE(setterCalledAfterDestroy);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tween::Service().ActiveCount(), 0);
}

TEST_F(TweenOptionTest, PausePlayAndQueries) {
    Transform* t = NewTransform();
    TweenHandle h = Tween::MoveX(t, 1, 1);
    EXPECT_TRUE(h.IsPlaying());
    StepSeconds(0.25);
    h.Pause();
    StepSeconds(0.5);
    EXPECT_NEAR(t->position().x, 0.25f, 1e-3);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    h.Play();
    StepSeconds(0.75);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsActive()) << "killed on completion by default";
    EXPECT_FLOAT_EQ(h.Duration(), 1);
    h.Restart(); // harmless on an ended tween
    h.SetEase(Ease::OutBack).Kill(true);
    EXPECT_EQ(t->position().x, 1);
    // A handle made without a tween still accepts chained calls and stays invalid.
    TweenHandle empty;
    empty.SetDelay(1).Kill(true);
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(TweenOptionTest, TweenKeptAfterCompletionCanBeRestarted) {
    Transform* t = NewTransform();
    TweenHandle h = Tween::MoveX(t, 1, 1).SetAutoKill(false).SetDelay(0.5f).OnComplete(Note("end"));
    StepSeconds(1.5);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    EXPECT_EQ(t->position().x, 0) << "back to the start at once";
    StepSeconds(1);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-3) << "the delay is waited again";
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"end", "end"}));
}

// Does without the TweenTest fixture, whose constructor would replace the shipped OutQuad with
// Linear.
TEST(TweenEngineTest, ShippedSettings) {
    TestWorld world;
    TweenEngine& engine = Tween::Service();
    EXPECT_EQ(&engine, &world.engine().GetService<TweenEngine>());
    EXPECT_EQ(engine.defaultEase(), Ease::OutQuad);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(engine.defaultAutoKill());
    engine.SetCapacity(500, 300);
    EXPECT_EQ(engine.tweenCapacity(), 500);
    EXPECT_EQ(engine.sequenceCapacity(), 300);
    // A negative scale is held at 0, so tweens can be stopped but not run backwards.
    engine.SetTimeScale(-2);
    EXPECT_EQ(engine.timeScale(), 0);
}

TEST(TweenEngineTest, NullTransformLogsAndGivesAnEmptyHandle) {
    TestWorld world;
    // The failed call still returns a handle, so the SetEase chained onto it must cope with having
    // no tween.
    TweenHandle h = Tween::MoveX(nullptr, 1, 1).SetEase(Ease::OutCubic);
    EXPECT_FALSE(h.IsValid());
    EXPECT_TRUE(world.Logged("Tween.MoveX: no transform"));
}

} // namespace
} // namespace ostrel::test

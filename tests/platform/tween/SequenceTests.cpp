/*
 * Builds tween sequences, steps simulated time in fixed 1/60 s frames and compares the result with
 * what the timeline predicts. Callbacks made by Note() append to the fixture's `calls`, so the
 * order of its strings is the order in which they ran. The default ease is Linear, so 0.3 s into a
 * 1 s move from 0 to 1 reads as 0.3. Checks go by the total time stepped so far in a test, so
 * changing one StepSeconds shifts the later ones.
 */
#include "TweenTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Math3D.h"

namespace ostrel::test {
namespace {

using Calls = std::vector<std::string>;

class SequenceTest : public TweenTest {};

TEST_F(SequenceTest, InsertedTweensAndCallbacksRunAtTheirTimes) {
    Transform* t = NewTransform();
    // The move fills 0.5 to 1.5 s, so the callback at 1.8 s, not the tween, sets the length of the
    // sequence.
    SequenceHandle s = Tween::Sequence()
                           .Insert(0.5f, Tween::LocalMoveX(t, 1, 1).OnStart(Note("move")))
                           .InsertCallback(0.7f, Note("emit"))
                           .InsertCallback(1.8f, Note("end step"))
                           .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.8f);
    StepSeconds(0.4);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.2);
    EXPECT_EQ(calls, Calls{"move"});
    StepSeconds(0.2);
    EXPECT_EQ(calls, (Calls{"move", "emit"}));
    EXPECT_NEAR(t->localPosition().x, 0.3f, 1e-3);
    StepSeconds(1);
    EXPECT_EQ(calls, (Calls{"move", "emit", "end step", "sequence"})) << "a callback at the end runs first";
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, AppendJoinAndIntervalsPlaceStepsOneAfterAnother) {
    Transform* a = NewTransform();
    Transform* b = NewTransform();
    // Join starts its tween together with the step appended before it: the rotation takes 0 to 0.5
    // s and the scale 0 to 1 s. The interval counts from the longer one, so it ends at 1.25 s and
    // the move runs from there to 1.75 s.
    SequenceHandle s = Tween::Sequence()
                           .Append(Tween::LocalRotate(a, {0, 0, 5}, 0.5f))
                           .Join(Tween::Scale(b, 2, 1))
                           .AppendInterval(0.25f)
                           .Append(Tween::LocalMoveY(a, 1, 0.5f))
                           .AppendCallback(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    StepSeconds(1.25);
    EXPECT_NEAR(a->localPosition().y, 0, 1e-4) << "waits for the interval after the longer joined tween";
    EXPECT_EQ(b->localScale(), glm::vec3(2));
    StepSeconds(0.25);
    EXPECT_NEAR(a->localPosition().y, 0.5f, 1e-3);
    StepSeconds(0.25);
    EXPECT_EQ(calls, Calls{"done"});
}

TEST_F(SequenceTest, DelayAppliesOnceAndCallbacksAtZeroFireOnEveryLoop) {
    // A pointing hand: every 1.8 s loop draws afresh at 0 and emits at 0.7, after one 0.5 s delay.
    int draws = 0, emits = 0;
    // The empty callback at 1.8 s is there to stretch the loop; without it the step at 0.7 s would
    // end it.
    SequenceHandle s = Tween::Sequence()
                           .InsertCallback(0, [&] { ++draws; })
                           .InsertCallback(0.7f, [&] { ++emits; })
                           .InsertCallback(1.8f, [] {})
                           .SetDelay(0.5f)
                           .SetLoops(-1);
    StepSeconds(0.4);
    EXPECT_EQ(draws, 0);
    StepSeconds(0.2);
    EXPECT_EQ(draws, 1);
    StepSeconds(4.4); // 5.0 s: loops start at 0.5, 2.3, 4.1; emits at 1.2, 3.0, 4.8
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(emits, 3);
    EXPECT_EQ(s.CompletedLoops(), 2);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, RestartLoopsPutTheStepsBackAndYoyoLoopsPlayBack) {
    Transform* r = NewTransform();
    Transform* y = NewTransform();
    Tween::Sequence().Append(Tween::LocalMoveX(r, 1, 1)).SetLoops(2);
    Tween::Sequence()
        .AppendCallback(Note("yoyo 0"))
        .Append(Tween::LocalMoveX(y, 1, 1))
        .AppendCallback(Note("yoyo 1"))
        .SetLoops(2, LoopType::Yoyo);
    // Halfway through the second loop both give 0.5, one going up from 0 again and the other
    // coming down from 1. The end at 2 s tells them apart: 1 against 0.
    StepSeconds(1.5);
    EXPECT_NEAR(r->localPosition().x, 0.5f, 1e-3);
    EXPECT_NEAR(y->localPosition().x, 0.5f, 1e-3);
    StepSeconds(0.5);
    EXPECT_EQ(r->localPosition().x, 1);
    EXPECT_EQ(y->localPosition().x, 0);
    EXPECT_EQ(calls, (Calls{"yoyo 0", "yoyo 1", "yoyo 0"})) << "passed again on the way back";
}

TEST_F(SequenceTest, CompleteRunsEveryPendingStepInOrder) {
    Transform* t = NewTransform();
    SequenceHandle s = Tween::Sequence()
                           .InsertCallback(0.2f, Note("a"))
                           .Insert(0.5f, Tween::LocalMoveX(t, 1, 1).OnComplete(Note("move")))
                           .InsertCallback(1, Note("b"))
                           .OnComplete(Note("sequence"));
    StepSeconds(0.1);
    s.Complete();
    // Completing finishes the steps one by one in order of their start. The move, started at 0.5
    // s, is taken to its end before "b" at 1 s, although in normal play it would end at 1.5 s,
    // after "b".
    EXPECT_EQ(calls, (Calls{"a", "move", "b", "sequence"}));
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, CompleteWithoutCallbacksOrKillRunsNoPendingStep) {
    struct Case {
        const char* name;
        bool kill; // Kill(false) rather than Complete(false)
        float expectedX;
    };
    for (Case c : {Case{"complete without callbacks", false, 1}, Case{"kill", true, 0.2f}}) {
        calls.clear();
        Transform* moved = NewTransform();
        Transform* shown = NewTransform();
        // The callback at 0 starts a free-standing scale tween, which is not a step of the
        // sequence and so must outlive it. The move also begins at 0, as nothing before it takes
        // time.
        SequenceHandle in = Tween::Sequence()
                                .InsertCallback(0, [&, shown] { Tween::Scale(shown, 2, 1); })
                                .Append(Tween::LocalMoveX(moved, 1, 0.5f).OnComplete(Note("moved")))
                                .InsertCallback(0.2f, Note("fully shown"))
                                .OnComplete(Note("in ended"));
        // A fifth of the 0.5 s move is done, and a kill leaves it there at x = 0.2.
        // Complete(false) puts it at 1 but stays silent.
        StepSeconds(0.1);
        if (c.kill)
            in.Kill();
        else
            in.Complete(false);
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_NEAR(moved->localPosition().x, c.expectedX, 1e-3) << c.name;
        StepSeconds(1);
        EXPECT_TRUE(calls.empty()) << c.name;
        EXPECT_EQ(shown->localScale(), glm::vec3(2)) << c.name << ": a tween an earlier step started runs on";
    }
}

TEST_F(SequenceTest, BuiltPausedRestartedLaterAndQueryableAfterItEnded) {
    SequenceHandle s = Tween::Sequence().InsertCallback(0, Note("show")).InsertCallback(0.2f, Note("shown"));
    // Pausing before the first frame holds back even the callback at 0; Restart later sets the
    // sequence playing.
    s.Pause();
    StepSeconds(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(s.IsActive());
    EXPECT_FALSE(s.IsPlaying());
    s.Restart();
    StepSeconds(0.1);
    EXPECT_TRUE(s.IsPlaying()) << "still showing";
    StepSeconds(0.2);
    EXPECT_EQ(calls, (Calls{"show", "shown"}));
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_FALSE(s.IsActive());
    // The sequence has already ended, so these calls must change nothing: the log stays at two
    // entries.
    s.Restart();
    s.Kill(true);
    s.Pause();
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SequenceTest, KeptSequenceReplaysItsStepsOnRestart) {
    Transform* t = NewTransform();
    SequenceHandle s = Tween::Sequence()
                           .InsertCallback(0, Note("begin"))
                           .Append(Tween::LocalMoveX(t, 1, 1))
                           .SetAutoKill(false)
                           .OnComplete(Note("end"));
    StepSeconds(1);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(t->localPosition().x, 0);
    StepSeconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3);
    StepSeconds(0.5);
    EXPECT_EQ(calls, (Calls{"begin", "end", "begin", "end"}));
}

TEST_F(SequenceTest, CallbacksOutliveTheObjectsOfTheirSteps) {
    // A dialog destroyed at 0.6 s; its sequence still makes its 1.0 s call.
    GameObject* dialog = GameObject::Create("Dialog");
    Ref<GameObject> ref(dialog);
    // The sequence has no target of its own, so destroying the dialog ends the scale step but not
    // the timeline. The lambda holds a Ref, which tests false once the object is gone.
    SequenceHandle s =
        Tween::Sequence().Append(Tween::Scale(dialog->transform(), 2, 2)).InsertCallback(1, [&, ref] {
            calls.push_back(ref ? "dialog alive" : "dialog gone");
        });
    StepSeconds(0.6);
    Destroy(dialog);
    StepSeconds(0.6);
    EXPECT_EQ(calls, Calls{"dialog gone"});
    StepSeconds(1);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(SequenceTest, TargetedSequenceIsKilledByTargetAndEndsWithIt) {
    Transform* bubble = NewTransform("Bubble");
    SequenceHandle s = Tween::Sequence()
                           .Append(Tween::LocalRotate(bubble, {0, 0, 5}, 0.2f))
                           .Append(Tween::LocalRotate(bubble, {0, 0, -2}, 0.2f))
                           .SetLoops(-1)
                           .SetTarget(bubble);
    StepSeconds(0.1);
    // The result counts the sequence once and not its two rotations. Completing an endless
    // sequence takes it to the end of a loop, here the second rotation at -2 degrees.
    EXPECT_EQ(Tween::Kill(bubble, true), 1);
    EXPECT_TRUE(SameRotation(bubble->localRotation(), EulerToQuat({0, 0, -2})));
    SequenceHandle t = Tween::Sequence().AppendInterval(1).SetTarget(bubble);
    Destroy(bubble->gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CallbackKillingItsOwnSequenceStopsTheRest) {
    // Declared before it is built, so that the lambda can capture it by reference and find the
    // finished handle when it runs.
    SequenceHandle s;
    // Callbacks at the same time run in the order they were inserted. The kill in the second one
    // stops the third, although both are due at 0.1 s.
    s = Tween::Sequence()
            .InsertCallback(0.1f, Note("first"))
            .InsertCallback(0.1f, [&] { s.Kill(); })
            .InsertCallback(0.1f, Note("same time, later"))
            .InsertCallback(0.5f, Note("later"))
            .OnComplete(Note("end"));
    StepSeconds(1);
    EXPECT_EQ(calls, Calls{"first"});
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
    Transform* t = NewTransform();
    // The callback moves the inner end to 0.25 s, so the move is appended there and lasts to 0.75
    // s. Shifted by the parent's 0.5 s interval, the callback falls at 0.75 s and the move runs
    // from 0.75 to 1.25 s.
    SequenceHandle inner =
        Tween::Sequence().InsertCallback(0.25f, Note("inner")).Append(Tween::LocalMoveX(t, 1, 0.5f));
    Tween::Sequence().AppendInterval(0.5f).Append(inner).OnComplete(Note("outer"));
    StepSeconds(0.7);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(t->localPosition().x, 0);
    StepSeconds(0.3); // 1.0 s: half a second into the inner sequence
    EXPECT_EQ(calls, Calls{"inner"});
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3);
    StepSeconds(0.3);
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_EQ(calls, (Calls{"inner", "outer"}));
}

TEST_F(SequenceTest, StepsThatCannotBePlacedAreRefused) {
    Transform* t = NewTransform();
    // A tween that has already run on its own is refused, which leaves the sequence empty with
    // length 0.
    TweenHandle played = Tween::MoveX(t, 1, 1);
    StepSeconds(0.1);
    SequenceHandle s = Tween::Sequence().Append(played);
    EXPECT_TRUE(world.Logged("already played"));
    EXPECT_FLOAT_EQ(s.Duration(), 0);

    TweenHandle nested = Tween::MoveY(t, 1, 1);
    SequenceHandle owner = Tween::Sequence().Append(nested);
    nested.Pause();
    EXPECT_TRUE(world.Logged("played by its sequence"));
    StepSeconds(0.1);
    owner.AppendInterval(1);
    EXPECT_TRUE(world.Logged("already playing"));
    EXPECT_FLOAT_EQ(owner.Duration(), 1);

    // An endless step would give the sequence no end, so it is placed as a single loop of 1 s.
    SequenceHandle forever = Tween::Sequence().Append(Tween::MoveZ(t, 1, 1).SetLoops(-1));
    EXPECT_TRUE(world.Logged("cannot loop forever"));
    EXPECT_FLOAT_EQ(forever.Duration(), 1);
}

} // namespace
} // namespace ostrel::test

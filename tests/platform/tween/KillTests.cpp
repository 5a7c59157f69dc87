/*
 * Checks what happens when tweens and sequences are ended early, by handle, by target or all
 * together, with or without jumping to their end. Callbacks append their names to a shared call
 * list, so a test can compare the exact order of events as well as the final transform values.
 * Much of the code covers re-entrancy: callbacks that start, kill or complete tweens while the
 * engine is already stepping or killing. Handles used inside such callbacks are captured by
 * reference and assigned before time is stepped.
 */
#include <memory>

#include "TweenTestSupport.h"

namespace ostrel::test {
namespace {

using Calls = std::vector<std::string>;

class KillTest : public TweenTest {
protected:
    // Makes a one-second move to x = 1 that records its start, updates and completion, so a kill's
    // effect shows both in the call list and in the position.
    TweenHandle Watched(Transform* t, const std::string& name, float delay = 0) {
        return Tween::MoveX(t, 1, 1)
            .SetDelay(delay)
            .OnStart(Note(name + " start"))
            .OnUpdate(Note(name + " update"))
            .OnComplete(Note(name + " complete"));
    }
};

struct KillCase {
    const char* name;
    float delay; // still waiting when killed?
    bool complete;
    float expectedX;
    Calls expected;
};

TEST_F(KillTest, KillWithCompletionAppliesTheEndAndFiresCallbacksInOrder) {
    // Completing a waiting tween also fires its start callback, because it had not begun; a
    // running one fired that before the list was cleared. Without completion nothing fires and x
    // stays put: 0.25 after a quarter second of running, 0 while still in the delay.
    const KillCase cases[] = {
        {"running, completed", 0, true, 1, {"t update", "t complete"}},
        {"waiting, completed", 5, true, 1, {"t start", "t update", "t complete"}},
        {"running, not completed", 0, false, 0.25f, {}},
        {"waiting, not completed", 5, false, 0, {}},
    };
    for (const KillCase& c : cases) {
        Transform* t = NewTransform();
        TweenHandle h = Watched(t, "t", c.delay);
        StepSeconds(0.25);
        calls.clear();
        h.Kill(c.complete);
        EXPECT_EQ(calls, c.expected) << c.name;
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3) << c.name;
        EXPECT_FALSE(h.IsActive()) << c.name;
        calls.clear();
        // Stepping well past the tween's remaining time shows that the kill was final, with no
        // late callback and no further movement.
        StepSeconds(1);
        EXPECT_TRUE(calls.empty()) << c.name << ": nothing fires after a kill";
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3) << c.name;
    }
}

TEST_F(KillTest, CompletingALoopingTweenEndsItsCurrentLoop) {
    Transform* glow = NewTransform();
    Transform* button = NewTransform();
    Tween::LocalMoveX(glow, 1, 1).SetLoops(-1, LoopType::Incremental);
    TweenHandle bob = Tween::LocalMoveY(button, 1, 1).SetLoops(-1, LoopType::Yoyo);
    // Both tweens loop without end, so completing them can only mean finishing the loop they are
    // in. At 1.5 seconds that is the second: Incremental runs from 1 to 2, Yoyo from 1 back to 0.
    StepSeconds(1.5);
    Tween::Kill(glow, true);
    bob.Complete();
    EXPECT_FLOAT_EQ(glow->localPosition().x, 2) << "end of the second loop";
    EXPECT_FLOAT_EQ(button->localPosition().y, 0) << "a Yoyo loop going back ends at the start";
    EXPECT_FALSE(bob.IsActive());
}

TEST_F(KillTest, KillByTargetTakesEveryTweenOfThatTargetInCreationOrder) {
    Transform* panel = NewTransform("Panel");
    Transform* other = NewTransform("Other");
    Tween::ScaleY(panel, 0, 1).OnComplete(Note("scale"));
    Tween::MoveX(other, 1, 1).OnComplete(Note("other"));
    Tween::MoveX(panel, 5, 1).OnComplete(Note("move"));
    StepSeconds(0.5);
    // Kill returns how many tweens it ended, and the completions run in creation order even though
    // another target's tween was made between the two.
    EXPECT_EQ(Tween::Kill(panel, true), 2);
    EXPECT_EQ(calls, (Calls{"scale", "move"}));
    EXPECT_EQ(panel->localScale().y, 0);
    EXPECT_EQ(panel->position().x, 5);
    EXPECT_FALSE(Tween::IsTweening(panel));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::Kill(other), 1);
    EXPECT_NEAR(other->position().x, 0.5f, 1e-3) << "left where it was";
    // A target with no tweens left, or a null target, is not an error and counts as zero.
    EXPECT_EQ(Tween::Kill(other), 0);
    EXPECT_EQ(Tween::Kill(nullptr), 0);
}

TEST_F(KillTest, CompletionCallbackMayStartATweenThatAFurtherKillCompletes) {
    // The orb lands and starts the squad's growth; skipping both must leave the squad full size.
    Transform* orb = NewTransform("Orb");
    Transform* squad = NewTransform("Squad");
    squad->SetLocalScale(glm::vec3(0));
    Tween::MoveZ(orb, 4, 1).OnComplete([&] {
        orb->gameObject()->SetActive(false);
        Tween::Scale(squad, 1, 0.5f).OnComplete(Note("grown"));
    });
    StepSeconds(0.2);
    // The completion callback runs inside this call, so the squad's tween already exists when Kill
    // returns and the next Kill can find it. A callback put off to the next frame would leave the
    // squad at scale 0.
    EXPECT_EQ(Tween::Kill(orb, true), 1);
    EXPECT_TRUE(Tween::IsTweening(squad)) << "started synchronously by the orb's completion";
    EXPECT_EQ(Tween::Kill(squad, true), 1);
    EXPECT_EQ(squad->localScale(), glm::vec3(1));
    EXPECT_FALSE(orb->gameObject()->activeSelf());
    EXPECT_EQ(calls, Calls{"grown"});
}

TEST_F(KillTest, TweensMadeByCallbacksDuringAKillByTargetAreLeftAlone) {
    Transform* t = NewTransform();
    Tween::MoveX(t, 1, 1).OnComplete([&] { Tween::MoveY(t, 1, 1).OnComplete(Note("second")); });
    // The new tween has the same target but is neither counted nor completed, so a callback that
    // keeps starting tweens on its own target cannot make one kill run forever.
    EXPECT_EQ(Tween::Kill(t, true), 1);
    EXPECT_TRUE(Tween::IsTweening(t));
    StepSeconds(1);
    EXPECT_EQ(calls, Calls{"second"});
}

TEST_F(KillTest, CallbackKillingAnotherTweenDuringItsOwnCompletion) {
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    TweenHandle second;
    Tween::MoveX(a, 1, 1).OnComplete([&] {
        calls.push_back("a complete");
        // The handle is still empty when this lambda is made; capturing it by reference lets the
        // callback see the tween assigned below.
        second.Kill();
    });
    second = Tween::MoveX(b, 1, 1).OnComplete(Note("b complete"));
    StepSeconds(1); // both end in the same frame; the first one's callback comes first
    EXPECT_EQ(calls, Calls{"a complete"});
    EXPECT_FALSE(second.IsActive());
    // A tween killed earlier in the same frame must be skipped, so b gets neither its final step
    // nor its completion.
    EXPECT_LT(b->position().x, 1) << "killed before its last step";
}

TEST_F(KillTest, CallbackKillingItsOwnTweenOrItsTargetsTweens) {
    Transform* t = NewTransform();
    TweenHandle self;
    int updates = 0;
    self = Tween::MoveX(t, 1, 1)
               .OnUpdate([&] {
                   // Killing a tween from its own update must stop it there: the count stays at 3
                   // and its completion never fires.
                   if (++updates == 3) self.Kill();
               })
               .OnComplete(Note("never"));
    Transform* u = NewTransform();
    Tween::ScaleX(u, 3, 1).OnComplete([&] {
        calls.push_back("scale");
        // The nested kill counts the tween whose callback is running but does not complete it
        // again, or this callback would call itself without end.
        EXPECT_EQ(Tween::Kill(u, true), 2) << "itself (already at its end) and the other one";
    });
    Tween::ScaleY(u, 2, 1).OnComplete(Note("scale y"));
    StepSeconds(0.1);
    // The outer kill counts just the x tween, because the nested one has already finished the y
    // tween by the time its turn comes.
    EXPECT_EQ(Tween::Kill(u, true), 1);
    StepSeconds(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(calls, (Calls{"scale", "scale y"}));
    EXPECT_EQ(u->localScale(), glm::vec3(3, 2, 1));
}

TEST_F(KillTest, KillAllWithAndWithoutCompletion) {
    Transform* t = NewTransform();
    Tween::MoveX(t, 1, 1).OnComplete(Note("x"));
    Tween::MoveY(t, 1, 1).OnComplete(Note("y"));
    // No time has passed since the tweens were made, yet completing them still fires both
    // callbacks, in creation order.
    EXPECT_EQ(Tween::KillAll(true), 2);
    EXPECT_EQ(calls, (Calls{"x", "y"}));
    Tween::MoveZ(t, 1, 1).OnComplete(Note("z"));
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_EQ(Tween::Service().ActiveCount(), 0);
    StepSeconds(1);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(KillTest, ATweenOrSequenceCompletedFromItsOwnCallbackEndsOnce) {
    // A dialog's animation step that closes the dialog at once completes the very sequence it runs in.
    Transform* t = NewTransform();
    SequenceHandle s;
    s = Tween::Sequence()
            .InsertCallback(0.1f, Note("first"))
            .InsertCallback(0.2f,
                            [&] {
                                calls.push_back("closing");
                                // Completing the sequence from inside its own step must run what
                                // is left exactly once, without repeating the steps already
                                // played, this one included.
                                s.Kill(true);
                            })
            .InsertCallback(0.2f, Note("same time, after"))
            .Insert(0.2f, Tween::LocalMoveX(t, 1, 0.5f).OnComplete(Note("move")))
            .InsertCallback(0.6f, Note("later"))
            .OnComplete(Note("sequence"));
    StepSeconds(0.5);
    // The remaining steps run by start position, not by when they would end: the move starts at
    // 0.2 and would last until 0.7, yet it completes before the callback at 0.6.
    EXPECT_EQ(calls, (Calls{"first", "closing", "same time, after", "move", "later", "sequence"}));
    EXPECT_EQ(t->localPosition().x, 1);
    EXPECT_FALSE(s.IsActive());

    calls.clear();
    TweenHandle h;
    int updates = 0;
    h = Tween::LocalMoveY(t, 2, 1).OnUpdate([&] {
        // Complete fires one more update from inside this one. The counter is then 4, so the
        // condition fails and the nesting stops there.
        if (++updates == 3) h.Complete();
    });
    h.OnComplete(Note("tween"));
    StepSeconds(0.5);
    EXPECT_EQ(calls, Calls{"tween"});
    EXPECT_EQ(updates, 4) << "three steps, then the end reached from inside the third";
    EXPECT_EQ(t->localPosition().y, 2);
    EXPECT_FALSE(h.IsActive());

    calls.clear();
    SequenceHandle outer;
    outer = Tween::Sequence()
                .InsertCallback(0.1f, Note("before"))
                .Insert(0.1f, Tween::LocalMoveZ(t, 1, 0.2f).OnComplete([&] { outer.Complete(); }))
                .InsertCallback(0.5f, Note("after"));
    StepSeconds(0.4);
    EXPECT_EQ(calls, (Calls{"before", "after"})) << "a nested tween completing its sequence";
    EXPECT_FALSE(outer.IsActive());
}

// The world is held by pointer instead of coming from the fixture, so that the test can destroy it
// while a handle is still in use.
TEST(TweenLifetimeTest, CallbackHoldingItsOwnHandleIsFreedWithTheEngine) {
    // Under the leak checker: the handle inside the callback keeps the tween alive until the engine
    // lets go of every callback.
    auto world = std::make_unique<TestWorld>();
    Transform* t = GameObject::Create("Looping")->transform();
    TweenHandle h = Tween::MoveX(t, 1, 1).SetLoops(-1);
    // Capturing the handle by value makes a cycle: the tween owns the callback, which holds the
    // tween. This one loops forever, so only the engine's shutdown can break it.
    h.OnUpdate([h] { (void)h.IsPlaying(); });
    world->StepFrames(3);
    // The second tween has the same cycle but ends by itself within the five frames, which covers
    // callbacks of finished tweens as well.
    TweenHandle ended = Tween::MoveY(t, 1, 0.05f);
    ended.OnComplete([ended] { (void)ended.IsComplete(); });
    world->StepFrames(5);
    EXPECT_FALSE(ended.IsActive());
    world.reset();
    EXPECT_FALSE(h.IsActive()) << "killed with its engine; the handle still answers";
}

} // namespace
} // namespace ostrel::test

/*
 * Steps object movers, a Bezier routine and a follow camera through time and compares their
 * positions with values worked out by hand. Checks in the middle of a move allow for a frame of
 * play, while arrivals are held to tight limits. Completion callbacks are counted, so a repeated
 * or stray call shows up.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "presentation/CameraFollow.h"
#include "presentation/ObjectMover.h"
#include "presentation/PlayerController.h"
#include "presentation/TransformCurve.h"
#include "support/ConfigureFields.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class MoverTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(MoverTest, AnObjectMoverEasesEachAxisByItsCurveAndCallsTheCompletionOnce) {
    ObjectMover* mover = GameObject::Create("Mover")->AddComponent<ObjectMover>();
    // The position on an axis is start + curve × (target − start). At the end x is 1 + 1 × 2 = 3,
    // y is 1 + 2 × 1 = 3, past its target of 2, and z with a curve of 0 stays at 1.
    mover->xCurve = AnimationCurve::Linear(0, 0, 1, 1);
    mover->yCurve = AnimationCurve::Linear(0, 0, 1, 2); // overshoots: the curve's value is not clamped
    mover->zCurve = AnimationCurve::Linear(0, 0, 1, 0); // stays
    mover->transform()->SetPosition({1, 1, 1});
    int completed = 0;
    mover->MoveTo({3, 2, 5}, 1, 0.5f, [&] { ++completed; });
    mover->transform()->SetPosition({1, 1, 1});
    world.StepSeconds(0.5);
    EXPECT_EQ(mover->transform()->position(), glm::vec3(1, 1, 1)) << "still waiting out the delay";
    world.StepSeconds(0.5);
    EXPECT_NEAR(mover->transform()->position().x, 2, 0.05f);
    EXPECT_NEAR(mover->transform()->position().y, 2, 0.1f);
    // 1.6 s in total passes the end at 0.5 + 1 = 1.5 s.
    world.StepSeconds(0.6);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(mover->transform()->position().x, 3, 1e-4);
    EXPECT_NEAR(mover->transform()->position().y, 3, 1e-4);
    EXPECT_FLOAT_EQ(mover->transform()->position().z, 1);
}

TEST_F(MoverTest, AMoveOfNoTimeArrivesOnTheFirstFrameAfterTheDelayAndAStoppedOneNever) {
    ObjectMover* mover = GameObject::Create("Mover")->AddComponent<ObjectMover>();
    for (AnimationCurve* c : {&mover->xCurve, &mover->yCurve, &mover->zCurve})
        *c = AnimationCurve::Linear(0, 0, 1, 1);
    int completed = 0;
    // Progress can't be found by dividing by a duration of zero, so such a move has to go straight
    // to its end.
    mover->MoveTo({4, 0, 0}, 0, 0, [&] { ++completed; });
    world.StepFrames(1);
    EXPECT_EQ(mover->transform()->position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(completed, 1);

    mover->MoveTo({8, 0, 0}, 1, 0, [&] { ++completed; });
    world.StepSeconds(0.5);
    // Stopped about halfway: neither the position nor the count may change in the second that
    // follows.
    mover->StopMoving();
    const glm::vec3 stopped = mover->transform()->position();
    world.StepSeconds(1);
    EXPECT_EQ(mover->transform()->position(), stopped);
    EXPECT_EQ(completed, 1);
}

// Runs a routine on a component of its own.
class Host : public Component {};

TEST_F(MoverTest, TheBezierRoutinePassesThePullOfItsControlPointAndEndsExactly) {
    GameObject* go = GameObject::Create("Flyer");
    Host* host = go->AddComponent<Host>();
    host->StartCoroutine(
        TransformCurve::Curve(go->transform(), {0, 4, 0}, {2, 0, 0}, 1, AnimationCurve::Linear(0, 0, 1, 1)));
    world.StepSeconds(0.5);
    // (1 − u)² · start + 2 (1 − u) u · c + u² · target at u = 0.5: x = 0.25 × 2, y = 0.5 × 4.
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 0.05f);
    EXPECT_NEAR(go->transform()->position().y, 2, 0.1f);
    // This step passes the end of the routine. Comparing for equality requires that it finishes on
    // the target itself, not on a curve value near it.
    world.StepSeconds(0.6);
    EXPECT_EQ(go->transform()->position(), glm::vec3(2, 0, 0));
}

TEST_F(MoverTest, TheBezierRoutineStopsQuietlyWhenItsObjectGoes) {
    // The routine runs on a host that lives on, so it isn't ended along with the flyer and has to
    // cope with the flyer's absence.
    GameObject* host = GameObject::Create("Host");
    GameObject* flyer = GameObject::Create("Flyer");
    host->AddComponent<Host>()->StartCoroutine(TransformCurve::Curve(flyer->transform(), {0, 4, 0}, {2, 0, 0},
                                                                     1, AnimationCurve::Linear(0, 0, 1, 1)));
    world.StepFrames(2);
    Destroy(flyer);
    world.StepSeconds(1.2);
    EXPECT_FALSE(world.Logged("error"));
}

struct FollowCase {
    float smoothSpeed;
    glm::vec3 after; // from (0, 0, 0) towards (10, 10, 10) in one frame
};

TEST_F(MoverTest, AFollowingCameraClosesAFixedShareEachFrameAndKeepsFrozenAxes) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({8, 9, 10});
    // The goal is target + offset + extraOffset × multiplier = (8 + 2, 9 + 0.5 × 2, 10) = (10, 10,
    // 10). The speed is the share closed per frame, held between 0 and 1: 2 arrives at once and −1
    // doesn't move.
    const FollowCase cases[] = {{0.1f, {1, 1, 1}}, {2, {10, 10, 10}}, {-1, {0, 0, 0}}};
    for (const FollowCase& c : cases) {
        GameObject* cam = GameObject::Create("Cam");
        CameraFollow* follow = cam->AddComponent<CameraFollow>();
        follow->target = target->transform();
        test::ConfigureFields(*follow, {{"smoothSpeed", c.smoothSpeed},
                                        {"offset", {2, 0, 0}},
                                        {"extraOffset", {0, 0.5, 0}},
                                        {"ExtraOffsetMultiplier", 2}});
        world.StepFrames(1);
        EXPECT_NEAR(glm::distance(cam->transform()->position(), c.after), 0, 1e-4) << c.smoothSpeed;
        Destroy(cam);
    }
    GameObject* cam = GameObject::Create("Cam");
    CameraFollow* follow = cam->AddComponent<CameraFollow>();
    follow->target = target->transform();
    test::ConfigureFields(*follow, {{"freezeY", true}});
    // The jump ignores the frozen axis and takes y to 9. The next frame closes a tenth of the
    // distance in x and z, from 8 to 9 and from 10 to 11, while y stays. No speed is set here, so
    // the result rests on the default.
    follow->LerpImmediately();
    EXPECT_EQ(cam->transform()->position(), glm::vec3(8, 9, 10));
    target->transform()->SetPosition({18, 19, 20});
    world.StepFrames(1);
    EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(9, 9, 11)), 0, 1e-4);
}

} // namespace
} // namespace ostrel

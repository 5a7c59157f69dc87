/*
 * Runs position, scale, rotation, punch and shake tweens on real transforms and compares the
 * values after a known number of 1/60 s frames. Most tests use the fixture, whose Linear default
 * ease makes expected values plain fractions of the way. The shake rotation test builds worlds of
 * its own, because the seed is what it varies.
 */
#include <algorithm>

#include "TweenTestSupport.h"
#include "platform/core/Math3D.h"

namespace ostrel::test {
namespace {

class TransformTweenTest : public TweenTest {};

TEST_F(TransformTweenTest, PerAxisMovesWriteOnlyTheirOwnAxis) {
    Transform* t = NewTransform();
    t->SetPosition({1, 2, 3});
    Tween::MoveX(t, 5, 1);
    Tween::MoveY(t, -2, 0.5f);
    Tween::MoveZ(t, 7, 2);
    StepSeconds(0.5);
    // Halfway through the first second x has gone from 1 to 3 on its way to 5, y has finished its
    // shorter move and z is a quarter of the way from 3 to 7.
    EXPECT_NEAR(t->position().x, 3, 1e-3);
    EXPECT_NEAR(t->position().y, -2, 1e-5);
    EXPECT_NEAR(t->position().z, 4, 1e-3);
    StepSeconds(1.5);
    EXPECT_EQ(t->position(), glm::vec3(5, -2, 7));
}

TEST_F(TransformTweenTest, PerAxisMoveLeavesOtherWritersAlone) {
    // A projectile: its height follows a tween while its own code pushes it along x every frame.
    Transform* t = NewTransform();
    Tween::MoveY(t, 1, 1);
    for (int i = 0; i < 60; ++i) {
        // A MoveY that wrote back the whole starting position would undo these pushes; 60 of them
        // at 0.5 make x = 30.
        t->SetPosition(t->position() + glm::vec3(0.5f, 0, 0));
        world.StepFrames(1);
    }
    EXPECT_NEAR(t->position().x, 30, 1e-3);
    EXPECT_FLOAT_EQ(t->position().y, 1);
}

TEST_F(TransformTweenTest, WorldAndLocalMovesUnderAMovedParent) {
    Transform* parent = NewTransform("Parent");
    parent->SetPosition({10, 0, 0});
    Transform* child = NewTransform("Child");
    child->SetParent(parent, false);
    Transform* other = NewTransform("Other");
    other->SetParent(parent, false);
    // The world move must end at (1, 1, 1) whatever the parent's offset of 10, while the local
    // move to 2 shows up in world space as 12.
    Tween::Move(child, {1, 1, 1}, 1);
    Tween::LocalMoveX(other, 2, 1);
    StepSeconds(1);
    EXPECT_VEC3_NEAR(child->position(), glm::vec3(1, 1, 1), 1e-5);
    EXPECT_EQ(other->localPosition(), glm::vec3(2, 0, 0));
    EXPECT_VEC3_NEAR(other->position(), glm::vec3(12, 0, 0), 1e-5);
}

TEST_F(TransformTweenTest, ScalesUniformVectorAndPerAxis) {
    Transform* a = NewTransform();
    Transform* b = NewTransform();
    Transform* c = NewTransform();
    // The zero on y catches a uniform scale that multiplies the start: y would stay 0 instead of
    // reaching 2.
    a->SetLocalScale({1, 0, 1});
    Tween::Scale(a, 2, 1);
    Tween::Scale(b, {1.1f, 1.2f, 1.3f}, 1);
    Tween::ScaleX(c, 0.9f, 1);
    Tween::ScaleY(c, 0.35f, 0.5f);
    StepSeconds(1);
    EXPECT_EQ(a->localScale(), glm::vec3(2));
    EXPECT_EQ(b->localScale(), glm::vec3(1.1f, 1.2f, 1.3f));
    EXPECT_EQ(c->localScale(), glm::vec3(0.9f, 0.35f, 1));
}

TEST_F(TransformTweenTest, LocalRotateTakesTheShortWay) {
    Transform* t = NewTransform();
    // -5 degrees is also 355, and the number halfway from 355 to 5 is 180, so blending raw angles
    // could go the long way.
    t->SetLocalEulerAngles({0, 0, -5});
    Tween::LocalRotate(t, {0, 0, 5}, 1);
    StepSeconds(0.5);
    EXPECT_TRUE(SameRotation(t->localRotation(), glm::quat(1, 0, 0, 0))) << "through 0, not round by 180";
    StepSeconds(0.5);
    EXPECT_TRUE(SameRotation(t->localRotation(), EulerToQuat({0, 0, 5})));
}

TEST_F(TransformTweenTest, EulerRotationByMinus360IsOneWholeTurn) {
    Transform* t = NewTransform();
    // As rotations, -360 and 0 are the same, so a shortest-way turn would not move at all. Euler
    // mode blends the angle itself: after a quarter it is at -90, which equals 270.
    Tween::LocalRotate(t, {0, 0, -360}, 1, RotateMode::Euler).SetRelative();
    const float expected[] = {270, 180, 90};
    for (float z : expected) {
        StepSeconds(0.25);
        EXPECT_TRUE(SameRotation(t->localRotation(), EulerToQuat({0, 0, z}))) << z;
    }
    StepSeconds(0.25);
    EXPECT_TRUE(SameRotation(t->localRotation(), glm::quat(1, 0, 0, 0)));
}

TEST_F(TransformTweenTest, PunchScaleSwingsBothWaysAndSettlesOnTheStart) {
    struct Case {
        float elasticity;
        bool dipsBelowStart;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        Transform* t = NewTransform();
        Tween::PunchScale(t, {1, 1, 1}, 0.25f, 10, c.elasticity);
        // Both extremes begin at the start scale of 1, so `low` drops below it only if the punch
        // swings back past the start, which elasticity 1 does and 0 does not.
        float low = 1, high = 1;
        for (int i = 0; i < Frames(0.25); ++i) {
            world.StepFrames(1);
            low = std::min(low, t->localScale().x);
            high = std::max(high, t->localScale().x);
        }
        EXPECT_GT(high, 1.4f);
        EXPECT_EQ(low < 0.999f, c.dipsBelowStart) << c.elasticity;
        EXPECT_EQ(t->localScale(), glm::vec3(1));
    }
}

TEST_F(TransformTweenTest, PunchPositionReturnsToItsStart) {
    Transform* t = NewTransform();
    t->SetLocalPosition({3, 4, 5});
    Tween::PunchPosition(t, {0, 1, 0}, 0.5f);
    StepSeconds(0.1);
    EXPECT_NE(t->localPosition(), glm::vec3(3, 4, 5));
    StepSeconds(0.4);
    EXPECT_EQ(t->localPosition(), glm::vec3(3, 4, 5));
}

// Largest offset from the start in the first and in the last third of a shake, and the end offset.
struct ShakeTrace {
    float early = 0, late = 0;
    glm::vec3 bound{0};
    glm::vec3 end{0};
    glm::vec3 first{0};
};

TEST_F(TransformTweenTest, ShakePositionStaysWithinItsStrengthFadesAndEndsAtTheStart) {
    Transform* t = NewTransform();
    t->SetLocalPosition({1, 1, 1});
    Tween::ShakePosition(t, 0.7f, {1, 2, 0}, 10, 90, true);
    ShakeTrace trace;
    const int frames = Frames(0.7);
    for (int i = 0; i < frames; ++i) {
        world.StepFrames(1);
        glm::vec3 d = t->localPosition() - glm::vec3(1, 1, 1);
        trace.bound = glm::max(trace.bound, glm::abs(d));
        float size = glm::length(d);
        // 0.7 s is 42 frames, so the first third is frames 0 to 13 and the last is 28 to 41. Those
        // in between still count for the bound.
        if (i < frames / 3) trace.early = std::max(trace.early, size);
        if (i >= frames * 2 / 3) trace.late = std::max(trace.late, size);
    }
    EXPECT_GT(trace.early, 0.3f);
    EXPECT_LT(trace.late, trace.early) << "fades out";
    EXPECT_LE(trace.bound.x, 1.0001f);
    EXPECT_LE(trace.bound.y, 2.0001f);
    EXPECT_EQ(trace.bound.z, 0) << "no strength on z";
    EXPECT_EQ(t->localPosition(), glm::vec3(1, 1, 1));
}

// Each run makes its own world, to compare seeds.
TEST(ShakeTest, ShakeRotationTurnsOnlyAboutItsStrongAxisAndIsReproducible) {
    auto shake = [](uint32_t seed) {
        TestWorld w(seed);
        Transform* t = GameObject::Create("Button")->transform();
        Tween::ShakeRotation(t, 1, {0, 0, 30});
        w.StepFrames(10);
        glm::quat mid = t->localRotation();
        w.StepFrames(50);
        EXPECT_TRUE(SameRotation(t->localRotation(), glm::quat(1, 0, 0, 0))) << "ends where it began";
        return mid;
    };
    glm::quat a = shake(7), b = shake(7), c = shake(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // For a turn about z alone, x and y of the quaternion are 0 and z is the sine of half the
    // angle, so 0.01 stands for a turn of about 1.1 degrees.
    EXPECT_NEAR(a.x, 0, 1e-6);
    EXPECT_NEAR(a.y, 0, 1e-6);
    EXPECT_GT(std::abs(a.z), 0.01f);
}

} // namespace
} // namespace ostrel::test

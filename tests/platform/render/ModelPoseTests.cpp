/*
 * Samples the computed poses of each motion style at chosen moments and checks the signs, peaks
 * and symmetries that make a motion readable, with few exact angles so that the curves can still
 * be tuned. Most tests go through At, which asks for one style at one normalized time, and Limb,
 * which picks a body part out of the result. The last two cover the steps around that: blending
 * two states, and turning a limb's pose into a matrix about its joint.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ModelPose.h"

namespace ostrel {
namespace {

// The limbs are stored in the order of the PartRole values, so the role's number is its index.
const LimbPose& Limb(const ModelPose& pose, PartRole role) {
    return pose.limbs[static_cast<int>(role)];
}

// The order of the arguments differs from ModelPose::Of: floats comes before seconds here, since
// more tests set it.
ModelPose At(MotionStyle style, double t, float hit = 0.5f, bool floats = false, double seconds = 0) {
    return ModelPose::Of(style, t, hit, seconds, floats);
}

TEST(ModelPose, StateNamesPickTheirMotions) {
    // "Walk" shares the running motion, and a name without a motion of its own, even an empty one,
    // falls back to Idle.
    struct Case {
        const char* name;
        MotionStyle style;
    } cases[] = {{"Idle", MotionStyle::Idle},       {"Run", MotionStyle::Run},
                 {"Walk", MotionStyle::Run},        {"Attack", MotionStyle::Attack},
                 {"Victory", MotionStyle::Victory}, {"Death", MotionStyle::Death},
                 {"Dance1", MotionStyle::Idle},     {"", MotionStyle::Idle}};
    for (const Case& c : cases)
        EXPECT_EQ(ModelPose::StyleOf(c.name), c.style) << c.name;
}

TEST(ModelPose, IdleBreathesOncePerPass) {
    float inhale = Limb(At(MotionStyle::Idle, 0.25), PartRole::Torso).scale.y;
    float exhale = Limb(At(MotionStyle::Idle, 0.75), PartRole::Torso).scale.y;
    EXPECT_GT(inhale, 1.01f);
    EXPECT_LT(exhale, 0.99f);
    // The whole part of the time drops out: 3.25 is the fourth pass at 0.25. Both numbers are
    // exact in binary, so the results can be compared closely.
    EXPECT_FLOAT_EQ(Limb(At(MotionStyle::Idle, 3.25), PartRole::Torso).scale.y, inhale) << "every pass alike";
    EXPECT_EQ(At(MotionStyle::Idle, 0.25).root.offset, glm::vec3(0)) << "breathing stays on the spot";
}

TEST(ModelPose, RunSwingsLegsAgainstEachOtherAndBobs) {
    ModelPose p = At(MotionStyle::Run, 0.25);
    float left = Limb(p, PartRole::LegL).rotation.x, right = Limb(p, PartRole::LegR).rotation.x;
    // A negative product means opposite signs, whichever leg leads.
    EXPECT_LT(left * right, 0) << "one leg forward, the other back";
    EXPECT_FLOAT_EQ(left, -right);
    EXPECT_LT(Limb(p, PartRole::ArmL).rotation.x * left, 0) << "arms swing against their legs";
    EXPECT_GT(p.root.offset.y, 0.03f);
    EXPECT_NEAR(At(MotionStyle::Run, 0.5).root.offset.y, 0, 1e-4f) << "down at each footfall";
}

// The weapon arm is furthest forward when the strike lands, whatever time the attack's event says.
TEST(ModelPose, AttackStrikesAtTheHitTime) {
    for (float hit : {0.3f, 0.5f, 0.7f}) {
        SCOPED_TRACE(hit);
        // Raising an arm forward is a negative turn about x, so the sign is flipped to make larger
        // mean further forward.
        float atHit = -Limb(At(MotionStyle::Attack, hit, hit), PartRole::ArmR).rotation.x;
        // The windup is sampled at a share of the hit time, 0.35 for a hit at 0.5, because the
        // motion before the strike stretches or shrinks with it.
        float windup = -Limb(At(MotionStyle::Attack, hit * 0.7, hit), PartRole::ArmR).rotation.x;
        for (double t = 0; t < 1; t += 0.05)
            EXPECT_LE(-Limb(At(MotionStyle::Attack, t, hit), PartRole::ArmR).rotation.x, atHit + 1e-3f) << t;
        EXPECT_LT(windup, -90) << "wound up behind before the strike";
        EXPECT_GT(atHit, 60);
        EXPECT_NEAR(Limb(At(MotionStyle::Attack, 0, hit), PartRole::ArmR).rotation.x, 0, 1e-3f);
    }
}

TEST(ModelPose, VictoryJumpsWithRaisedArms) {
    ModelPose top = At(MotionStyle::Victory, 0.5), ground = At(MotionStyle::Victory, 0.0);
    EXPECT_GT(top.root.offset.y, 0.3f);
    EXPECT_NEAR(ground.root.offset.y, 0, 1e-4f);
    EXPECT_GT(-Limb(top, PartRole::ArmL).rotation.x, 120) << "arms above the head";
}

TEST(ModelPose, DeathFallsOnceAndStays) {
    EXPECT_NEAR(At(MotionStyle::Death, 0).root.rotation.x, 0, 1e-4f);
    float fallen = At(MotionStyle::Death, 1).root.rotation.x;
    EXPECT_LT(fallen, -80);
    // Death holds its last pose once the time passes 1, where Idle would start over.
    EXPECT_FLOAT_EQ(At(MotionStyle::Death, 5).root.rotation.x, fallen);
}

TEST(ModelPose, FlyersHoverAndFlapInEveryState) {
    for (MotionStyle style : {MotionStyle::Idle, MotionStyle::Run, MotionStyle::Attack}) {
        // Both poses share the normalized time 0.1 and differ only in seconds. The wings must
        // therefore follow the running clock, or they would change their beat with the length of
        // the state.
        ModelPose a = At(style, 0.1, 0.5f, true, 0.05), b = At(style, 0.1, 0.5f, true, 0.12);
        EXPECT_GT(a.root.offset.y, 0.15f);
        EXPECT_NE(Limb(a, PartRole::WingL).rotation.z, Limb(b, PartRole::WingL).rotation.z);
        EXPECT_FLOAT_EQ(Limb(a, PartRole::WingL).rotation.z, -Limb(a, PartRole::WingR).rotation.z);
    }
}

TEST(ModelPose, CrossFadesBlendFromThePreviousState) {
    PoseInput in;
    in.state = "Victory";
    in.normalizedTime = 0.5;
    in.previousState = "Idle";
    in.previousTime = 0.5;
    in.blend = 0.25f;
    ModelPose blended = ModelPose::Evaluate(in);
    ModelPose victory = At(MotionStyle::Victory, 0.5);
    // Idle leaves the root at height 0, so a blend of 0.25 gives a quarter of the jump's height.
    // The blend is the weight of the new state.
    EXPECT_NEAR(blended.root.offset.y, 0.25f * victory.root.offset.y, 1e-5f);
    in.blend = 1;
    EXPECT_FLOAT_EQ(ModelPose::Evaluate(in).root.offset.y, victory.root.offset.y);
}

TEST(ModelPose, LimbsTurnAboutTheirJoint) {
    ModelPose p = At(MotionStyle::Victory, 0.5);
    glm::vec3 shoulder(0.3f, 1.2f, 0);
    glm::vec4 joint = p.LimbMatrix(PartRole::ArmR, shoulder) * glm::vec4(shoulder, 1);
    // The joint is the fixed point of the turn. It also stays put although the whole body is in
    // mid-jump here, so LimbMatrix leaves the root's offset out and the caller has to apply it.
    EXPECT_NEAR(joint.x, shoulder.x, 1e-5f);
    EXPECT_NEAR(joint.y, shoulder.y, 1e-5f);
    // At rest the hand hangs half a metre below the shoulder.
    glm::vec4 hand = p.LimbMatrix(PartRole::ArmR, shoulder) * glm::vec4(shoulder + glm::vec3(0, -0.5f, 0), 1);
    EXPECT_GT(hand.y, shoulder.y) << "a raised arm's hand is above its shoulder";
    EXPECT_EQ(p.LimbMatrix(PartRole::Fixed, shoulder), glm::mat4(1));
}

} // namespace
} // namespace ostrel

// The idle decorations and the runner controller: what a player sees them do over time.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/FloatingWarpAnimation.h"
#include "presentation/GlowRotator.h"
#include "presentation/HandMover.h"
#include "presentation/MaterialTilingOffset.h"
#include "presentation/PlayerController.h"
#include "presentation/PurchaseInProgressPanel.h"
#include "presentation/ScaleShakeAnimation.h"
#include "shell/ShellTypes.h"
#include "support/ConfigureFields.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class DecorationsTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(DecorationsTest, TheHandBobsFiftyUpAndBackForEver) {
    HandMover* hand = GameObject::Create("Hand")->AddComponent<HandMover>();
    hand->transform()->SetLocalPosition({10, 100, 0});
    float highest = 0, lowest = 1000;
    int tops = 0;
    float previous = 100;
    bool rising = true;
    // 600 frames are 10 s, which is five cycles of two seconds, hence the five tops expected
    // below.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        world.StepFrames(1);
        const float y = hand->transform()->localPosition().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
        // A top is counted on the first falling frame after a rise. Equal heights count as rising,
        // so a standstill at the top isn't counted twice.
        if (rising && y < previous) ++tops;
        rising = y >= previous;
        previous = y;
    }
    EXPECT_NEAR(highest, 150, 0.01f);
    EXPECT_NEAR(lowest, 100, 0.01f) << "never below where it began";
    EXPECT_EQ(tops, 5) << "up and back every two seconds, for ever";
    EXPECT_FLOAT_EQ(hand->transform()->localPosition().x, 10);
}

TEST_F(DecorationsTest, AGlowTurnsAboutItsOwnAxes) {
    GlowRotator* glow = GameObject::Create("Glow")->AddComponent<GlowRotator>();
    glow->speed = {0, 0, 90};
    // Tilted: its own z axis is no longer the world's.
    glow->transform()->SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
    // A turn about the object's own z leaves its forward axis where it is, while a turn about the
    // world's z would swing it away. The angle check is needed as well, because a glow that never
    // turned would also keep its axis.
    const glm::vec3 axis = glow->transform()->forward();
    world.StepSeconds(1);
    EXPECT_NEAR(glm::distance(glow->transform()->forward(), axis), 0, 1e-3f) << "spins about its own z";
    // The current rotation times the inverse of the first one gives the turn made since: 90
    // degrees a second for 1 s. The tolerance of 2 covers one frame more or less, which is 1.5
    // degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(glow->transform()->localRotation() *
                                        glm::inverse(glm::quat(glm::radians(glm::vec3(90, 0, 0)))))),
                90, 2.0f);
}

TEST_F(DecorationsTest, TheWarpWobblesTheScaleByItsCurvesAndNeverDrifts) {
    RegisterShellTypes();
    // The keys swing by 0.06 either way around 0 and end where they began, so the scale should run
    // between 0.94 and 1.06 and loop without a jump.
    ASSERT_EQ(world.LoadContent({{"assets/Const", R"({"type": "Const", "curves": {
        "warpX": {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 0.06}, {"time": 0.5, "value": 0},
                           {"time": 0.75, "value": -0.06}, {"time": 1, "value": 0}]},
        "warpY": {"keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": -0.06}, {"time": 0.5, "value": 0},
                           {"time": 0.75, "value": 0.06}, {"time": 1, "value": 0}]}}})"}}),
              "");
    FloatingWarpAnimation* warp = GameObject::Create("Text")->AddComponent<FloatingWarpAnimation>();
    warp->timeX = 1;
    warp->timeY = 2;
    world.StepFrames(1); // starts
    float maxX = 0, minX = 9, maxY = 0;
    // 360 frames span six loops of 1 s in x, which brings the curve back to its key of 0 and the
    // scale to 1.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.StepFrames(1);
        const glm::vec3 s = warp->transform()->localScale();
        maxX = std::max(maxX, s.x);
        minX = std::min(minX, s.x);
        maxY = std::max(maxY, s.y);
    }
    EXPECT_NEAR(maxX, 1.06f, 0.01f);
    EXPECT_NEAR(minX, 0.94f, 0.01f);
    EXPECT_NEAR(maxY, 1.06f, 0.01f);
    EXPECT_NEAR(warp->transform()->localScale().x, 1, 0.01f) << "six whole loops later it is back at 1";
    EXPECT_FLOAT_EQ(warp->transform()->localScale().z, 1);
    EXPECT_FALSE(world.Logged("error"));
}

TEST_F(DecorationsTest, AShakeWaitsTurnsSwellsAndComesBackToItsScale) {
    GameObject* go = GameObject::Create("Chest");
    GameObject* target = GameObject::Create("Lid");
    target->transform()->SetParent(go->transform(), false);
    // Starting at 2 tells an added 0.1 from a factor: the expected peak is 2.1, while a factor of
    // 1.1 would give 2.2.
    target->transform()->SetLocalScale(glm::vec3(2));
    go->AddComponent<ScaleShakeAnimation>()->targetTransform = target->transform();
    world.StepFrames(1); // starts
    // One frame and 0.95 s stay just under the shortest wait of one second.
    world.StepSeconds(0.95);
    EXPECT_EQ(target->transform()->localScale(), glm::vec3(2)) << "at least a second of waiting first";
    float maxScale = 0, minTurn = 0, maxTurn = 0;
    // The wait may last longer than a second, so the extremes are collected over six seconds
    // instead of being sampled at a set moment.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.StepFrames(1);
        maxScale = std::max(maxScale, target->transform()->localScale().x);
        const float z = glm::degrees(glm::roll(target->transform()->localRotation()));
        minTurn = std::min(minTurn, z);
        maxTurn = std::max(maxTurn, z);
    }
    EXPECT_NEAR(maxScale, 2.1f, 1e-3f) << "swells by 0.1 of its own scale";
    EXPECT_NEAR(minTurn, -4, 0.05f);
    EXPECT_NEAR(maxTurn, 4, 0.05f);
    EXPECT_EQ(go->transform()->localScale(), glm::vec3(1)) << "only the target moves";
}

TEST_F(DecorationsTest, AModelTakesItsTintAndThePanelGoesOnTop) {
    GameObject* model = GameObject::Create("Model");
    // The model stays inactive until the tint has its colour, because the component applies it
    // when it is created on activation.
    model->SetActive(false);
    MeshRenderer* renderer = model->AddComponent<MeshRenderer>();
    MaterialTilingOffset* tint = model->AddComponent<MaterialTilingOffset>();
    tint->color = Color(0.2f, 0.4f, 0.6f, 1);
    model->SetActive(true); // created: no renderer set, its own is found
    EXPECT_EQ(renderer->color, Color(0.2f, 0.4f, 0.6f, 1));

    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Purchase");
    panel->transform()->SetParent(canvas->transform(), false);
    // The button joins after the panel, so the panel is at index 0 until Show moves it to the end.
    // Later siblings are drawn on top.
    GameObject::Create("Button")->transform()->SetParent(canvas->transform(), false);
    PurchaseInProgressPanel* cover = panel->AddComponent<PurchaseInProgressPanel>();
    cover->Show();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(canvas->transform()->GetChild(1), panel->transform()) << "drawn above the rest";
    cover->Hide();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DecorationsTest, TheRunnerRunsForwardAndFollowsTheFingerWithinItsLane) {
    PlayerController* runner = GameObject::Create("Runner")->AddComponent<PlayerController>();
    test::ConfigureFields(*runner,
                          {{"ClampingWidth", 3}, {"forwardSpeed", 2}}); // a lane of ±3, 2 units a second
    world.StepSeconds(1);
    EXPECT_NEAR(runner->transform()->position().z, 2, 0.05f);
    EXPECT_FLOAT_EQ(runner->transform()->position().x, 0) << "no finger, no sideways move";

    // Both events arrive in the same frame, so the finger goes down at (100, 100) and the next
    // move is measured from there.
    Input::QueueMouseMove({100, 100});
    Input::QueueMouseButton(0, true);
    world.StepFrames(1);
    // A drag of 120 pixels in one frame moves it 120 × 1/60 × 0.25 = 0.5 sideways.
    Input::QueueMouseMove({220, 100});
    world.StepFrames(1);
    EXPECT_NEAR(runner->transform()->position().x, 0.5f, 1e-4f);
    // 1780 pixels would move it 1780 / 60 × 0.25 = 7.4 sideways, far beyond the lane's edge at 3.
    Input::QueueMouseMove({2000, 100});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(runner->transform()->position().x, 3) << "held inside its lane";
    // The release and the long move back arrive in the same frame. If the move still counted, the
    // runner would be drawn 7.9 the other way and end at −3.
    Input::QueueMouseButton(0, false);
    Input::QueueMouseMove({100, 100});
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(runner->transform()->position().x, 3) << "a lifted finger steers no more";
}

} // namespace
} // namespace ostrel

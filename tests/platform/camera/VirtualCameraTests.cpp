/*
 * Checks how the director picks one virtual camera and copies its pose and lens to the main
 * camera. Each test changes priorities or switches views on and off, steps whole frames, and then
 * reads the main camera, because the choice takes effect during a frame and not at the assignment.
 * The cases cover ties, falling back to the camera's own pose, views moved late in the frame, and
 * timed blends.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraDirector.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Moves its object in LateUpdate, as a follow script on a virtual camera does.
class LateMover : public Component {
public:
    glm::vec3 to{0, 0, 0};
    void LateUpdate() override { transform()->SetPosition(to); }
};

// The main scene's arrangement: the main camera, a base battlefield view at the default priority,
// and two views that the game raises from 0 to 100 to show them.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = Camera::MAIN_CAMERA_TAG;
        go->transform()->SetPosition(kOwn);
        main = go->AddComponent<Camera>();
        main->fieldOfView = 55;
        // The priority is read from a default-built view, so the fixture follows the class default
        // instead of repeating its number.
        base = MakeView("Battlefield", {0, 24, -22}, 40, VirtualCamera{}.priority);
        battle = MakeView("DuringBattle", {0, 22, -16}, 42, 0);
        // Creation order matters: this view is enabled after the battle view, which decides the
        // tie when both stand at 100.
        focus = MakeView("UnitFocus", {0, 13, -18}, 40, 0);
    }
    VirtualCamera* MakeView(const char* name, glm::vec3 position, float fov, int priority) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->fieldOfView = fov;
        v->priority = priority;
        return v;
    }
    glm::vec3 MainPosition() const { return main->transform()->position(); }

    // Differs from the position of each view, so a return to the camera's own pose can't be
    // mistaken for a view.
    static constexpr glm::vec3 kOwn{5, 5, 5};
    test::TestWorld world;
    Camera* main = nullptr;
    VirtualCamera *base = nullptr, *battle = nullptr, *focus = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesPoseAndLensAndDisablingTheWinnerFallsBack) {
    world.StepFrames(1);
    EXPECT_EQ(CameraDirector::Get().Live(), base) << "views at 0 lose to the base view";
    EXPECT_EQ(MainPosition(), base->transform()->position());
    EXPECT_FLOAT_EQ(main->fieldOfView, 40);

    battle->priority = 100;
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), battle->transform()->position());
    EXPECT_FLOAT_EQ(main->fieldOfView, 42);

    focus->priority = 100; // a tie goes to the view enabled last
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), focus->transform()->position());

    focus->SetEnabled(false);
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), battle->transform()->position());

    Destroy(battle->gameObject());
    world.StepFrames(2);
    EXPECT_EQ(MainPosition(), base->transform()->position());

    // Switching off the whole object must take the view out just as disabling the component does.
    // The focus view is already disabled and the battle view destroyed, so none is left.
    base->gameObject()->SetActive(false);
    world.StepFrames(1);
    EXPECT_EQ(CameraDirector::Get().Live(), nullptr);
    EXPECT_EQ(MainPosition(), kOwn) << "with no view left the camera goes back to its own pose";
    EXPECT_FLOAT_EQ(main->fieldOfView, 55);
}

TEST_F(VirtualCameraTest, ViewsBelowTheOwnViewPriorityNeverShow) {
    base->SetEnabled(false);
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), kOwn);
    main->transform()->SetPosition({1, 2, 3}); // game code may move the camera while its own view is up
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), glm::vec3(1, 2, 3));
    // Being equal to the own view's priority is enough to show; only lower values are held back.
    battle->priority = CameraDirector::OWN_VIEW_PRIORITY;
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), battle->transform()->position());
    battle->priority = 0;
    world.StepFrames(1);
    // The pose that comes back is the last one game code set, (1, 2, 3), and not the one the
    // camera started with.
    EXPECT_EQ(MainPosition(), glm::vec3(1, 2, 3));
}

TEST_F(VirtualCameraTest, AViewMovedInLateUpdateIsTakenInTheSameFrame) {
    auto* mover = base->gameObject()->AddComponent<LateMover>();
    // Passes only if the director reads the view after LateUpdate has run; reading it earlier
    // would leave the main camera one frame behind.
    mover->to = {7, 8, 9};
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), glm::vec3(7, 8, 9));
}

TEST_F(VirtualCameraTest, ABlendEasesFromTheOldViewToTheNewOverItsTime) {
    main->virtualCameraBlend = 0.5f;
    world.StepFrames(1);
    EXPECT_EQ(MainPosition(), base->transform()->position()) << "the first view is a cut";

    battle->priority = 100;
    world.StepFrames(15); // a quarter of a second: half way, eased symmetrically
    // With a blend of 0.5 seconds, 15 of 30 frames give half the time, and a symmetric ease also
    // gives half the way: (0, 24, -22) to (0, 22, -16) meets at (0, 23, -19).
    glm::vec3 from = base->transform()->position(), to = battle->transform()->position();
    glm::vec3 mid = MainPosition();
    EXPECT_NEAR(glm::length(mid - (from + to) * 0.5f), 0, 1e-3f);
    EXPECT_TRUE(CameraDirector::Get().IsBlending());

    world.StepFrames(15);
    EXPECT_NEAR(glm::length(MainPosition() - to), 0, 1e-4f);
    EXPECT_FALSE(CameraDirector::Get().IsBlending());
    EXPECT_FLOAT_EQ(main->fieldOfView, 42);
}

} // namespace
} // namespace ostrel

/*
 * Exercises the render components without a drawing backend, by looking at what they hand to it:
 * the lists of the render world, headings, facings and queued screenshots. The fixture gives each
 * test a world of its own, in which objects are created through static calls and frames are
 * stepped by hand. Effects checked before a step must happen at once; billboards and destruction
 * are checked after one. The last test builds its own worlds, since it is about what passes from
 * one engine to the next.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/render/Billboard.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class RenderComponents : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the counts below start from an empty
    // world.
    test::TestWorld world;
};

// The renderer draws exactly what is enabled on active objects, and never a destroyed component.
TEST_F(RenderComponents, TheRenderWorldHoldsWhatIsEnabledAndActive) {
    GameObject* unit = GameObject::Create("Unit");
    auto* mesh = unit->AddComponent<MeshRenderer>();
    auto* sprite = GameObject::Create("Tile")->AddComponent<SpriteRenderer>();
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    RenderWorld& rw = RenderWorld::Get();
    // No frame has run yet: a component enters its list as soon as it is added.
    EXPECT_EQ(rw.meshes().size(), 1u);
    EXPECT_EQ(rw.sprites().size(), 1u);
    EXPECT_EQ(rw.lights().size(), 1u);

    // Either switch alone takes the mesh off the list, the object's active state here and the
    // component's own enabled flag below, and turning it back restores the entry without a frame
    // between.
    unit->SetActive(false);
    EXPECT_TRUE(rw.meshes().empty());
    unit->SetActive(true);
    mesh->SetEnabled(false);
    EXPECT_TRUE(rw.meshes().empty());
    mesh->SetEnabled(true);
    ASSERT_EQ(rw.meshes().size(), 1u);

    // Three ways to lose a component: its object destroyed, the same reached through the
    // component, and for the light the component alone, whose object lives on.
    Destroy(unit);
    Destroy(sprite->gameObject());
    Destroy(sun);
    // One frame runs before the lists are checked, so a destruction that waits for the frame has
    // taken place.
    world.StepFrames(1);
    EXPECT_TRUE(rw.meshes().empty());
    EXPECT_TRUE(rw.sprites().empty());
    EXPECT_TRUE(rw.lights().empty());
}

TEST_F(RenderComponents, ContentNamesTheRenderClasses) {
    // The template names its components by type, so the types must be registered before the
    // content is loaded.
    RegisterRenderTypes();
    std::string errors = world.LoadContent({{"templates/Shot", R"({
      "name": "Shot",
      "components": [{"type": "MeshRenderer", "mesh": "projectile/Arrow", "color": "#3D7BFF",
                      "castShadows": false, "faceMotion": true},
                     {"type": "Light", "color": "#FFF4D6", "intensity": 0.8},
                     {"type": "Billboard", "keepUpright": true}]
    })"}});
    ASSERT_EQ(errors, "");
    // The template is asked for by one of its components; the others are reached through the
    // object they share.
    auto* shot = world.engine().resources().Load<MeshRenderer>("templates/Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->mesh, "projectile/Arrow");
    EXPECT_FALSE(shot->castShadows);
    EXPECT_TRUE(shot->faceMotion);
    // The last pair of digits is FF, 255 of 255, so blue is exactly 1.
    EXPECT_FLOAT_EQ(shot->color.b, 1);
    EXPECT_TRUE(shot->gameObject()->GetComponent<Billboard>()->keepUpright);
}

// A shot turns to where it flew; standing still it keeps the last heading.
TEST_F(RenderComponents, MotionDirectionFollowsTheFlight) {
    auto* shot = GameObject::Create("Shot")->AddComponent<MeshRenderer>();
    glm::vec3 heading;
    EXPECT_FALSE(shot->MotionDirection(heading)) << "no motion seen yet";
    // The step from the origin is the heading: (0, 1, 2) scaled to length 1, about (0, 0.45,
    // 0.89).
    shot->transform()->SetPosition({0, 1, 2});
    ASSERT_TRUE(shot->MotionDirection(heading));
    EXPECT_NEAR(glm::dot(heading, glm::normalize(glm::vec3(0, 1, 2))), 1, 1e-5f);
    // Asking again without a move must repeat the heading, or a shot would snap round whenever it
    // paused between two frames.
    ASSERT_TRUE(shot->MotionDirection(heading));
    EXPECT_NEAR(glm::dot(heading, glm::normalize(glm::vec3(0, 1, 2))), 1, 1e-5f);
}

TEST_F(RenderComponents, BillboardsTakeTheMainCamerasFacing) {
    GameObject* eye = GameObject::Create("Camera");
    eye->tag = Camera::MAIN_CAMERA_TAG;
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 24, -22});
    // The camera looks along (0, -24, 20). Without the downward part that is straight along +Z,
    // which is what the upright sign must face.
    eye->transform()->LookAt({0, 0, -2});
    auto* bar = GameObject::Create("Bar")->AddComponent<Billboard>();
    auto* sign = GameObject::Create("Sign")->AddComponent<Billboard>();
    sign->keepUpright = true;
    world.StepFrames(1);
    glm::vec3 cameraForward = eye->transform()->forward();
    // A billboard takes the camera's own direction and does not aim at its position, so bars
    // across the screen stay parallel.
    EXPECT_NEAR(glm::dot(bar->transform()->forward(), cameraForward), 1, 1e-5f);
    EXPECT_NEAR(sign->transform()->up().y, 1, 1e-5f) << "upright signs only turn about the vertical";
    EXPECT_NEAR(sign->transform()->forward().x, 0, 1e-5f);
    EXPECT_GT(sign->transform()->forward().z, 0.99f);
}

TEST_F(RenderComponents, ScreenshotRequestsWaitForTheBackend) {
    ScreenCapture::CaptureScreenshot("shot (540x960) 1.png");
    // An empty name is logged and not queued, which leaves one request pending.
    ScreenCapture::CaptureScreenshot("");
    EXPECT_TRUE(world.Logged("needs a file name"));
    ASSERT_EQ(ScreenCapture::pending().size(), 1u);
    // Taking the requests also empties the queue, so one request gives one picture.
    std::vector<std::string> taken = ScreenCapture::TakePending();
    EXPECT_EQ(taken, std::vector<std::string>{"shot (540x960) 1.png"});
    EXPECT_TRUE(ScreenCapture::pending().empty());
}

TEST(RenderSettingsLifetime, RenderSettingsStartFromTheDefaultsInEveryEngine) {
    {
        // The inner scope ends the first world before the second begins. The settings are reached
        // through static functions, so without a reset the red light and raised plane would carry
        // over.
        test::TestWorld first;
        RenderSettings::SetAmbientLight({1, 0, 0, 1});
        RenderSettings::SetShadowPlaneHeight(0.5f);
        EXPECT_EQ(RenderSettings::ambientLight(), (Color{1, 0, 0, 1}));
    }
    test::TestWorld other; // a new engine, after the first has gone
    EXPECT_NE(RenderSettings::ambientLight(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(RenderSettings::shadowPlaneHeight(), 0);
}

} // namespace
} // namespace ostrel

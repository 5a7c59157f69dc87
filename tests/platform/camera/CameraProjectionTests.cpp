/*
 * Checks that a camera's conversions between world, viewport and screen agree with each other,
 * with its picking rays and with the matrices it gives the renderer, and which camera counts as
 * the main one. The parameterised fixture runs each of its tests once per lens kind on a turned
 * camera, largely by converting one way and back, so no expected pixel is worked out by hand. The
 * plain fixture leaves its cameras unturned, where the edges of the view can be computed directly.
 * Both create their objects inside a TestWorld, and the screen size is set before any conversion
 * because the aspect comes from it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Compares axis by axis, so a failure shows which one is off. The tolerance is absolute, which is
// why the pixel comparisons on the turned camera pass 0.01 and the unit direction passes 1e-5.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A camera off the axes, turned about two axes, on a portrait screen, so that a swapped axis, a
// missed aspect or a mirrored rotation shows up: perspective, orthographic, and perspective through a
// narrowed and shifted lens (which every conversion and the renderer's matrices must agree on).
enum class Projection { Perspective, Orthographic, ShiftedLens };
class CameraProjectionTest : public ::testing::TestWithParam<Projection> {
protected:
    void SetUp() override {
        // Gives an aspect of 540 / 960 = 0.5625. The tests of this fixture write 540, 960 and
        // their halves as literals, so both must change together.
        Screen::SetSize(540, 960);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = Camera::MAIN_CAMERA_TAG;
        go->transform()->SetPosition({0, 24, -22});
        go->transform()->SetEulerAngles({40, 15, 0});
        camera = go->AddComponent<Camera>();
        camera->orthographic = GetParam() == Projection::Orthographic;
        if (GetParam() == Projection::ShiftedLens) {
            camera->lensScale = 0.8f;
            camera->lensShift = {0.1f, 0.3f};
        }
        camera->fieldOfView = 40;
        camera->orthographicSize = 6;
    }
    test::TestWorld world;
    Camera* camera = nullptr;
};

TEST_P(CameraProjectionTest, WorldToScreenToWorldRoundTrips) {
    for (glm::vec3 world :
         {glm::vec3(0, 0, 0), glm::vec3(3, 0, -2), glm::vec3(-4, 1.5f, 5), glm::vec3(2, -1, 9)}) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0) << "the field lies ahead of the camera";
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
    }
}

TEST_P(CameraProjectionTest, ScreenToWorldToScreenRoundTrips) {
    // The third number is the depth ahead of the camera, not a pixel. Two opposite corners of the
    // screen are among the points.
    for (glm::vec3 screen : {glm::vec3(0, 0, 5), glm::vec3(540, 960, 30), glm::vec3(100, 700, 12.5f)})
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 0.01f);
}

TEST_P(CameraProjectionTest, RayThroughTheScreenCentreIsTheCameraForward) {
    // A shifted lens moves the image: the forward ray meets the screen off its centre, by half the shift.
    const glm::vec2 centre =
        glm::vec2(270, 480) * (glm::vec2(1) - camera->lensShift * (camera->orthographic ? 0.0f : 1.0f));
    // For the shifted lens the centre is (270 * 0.9, 480 * 0.7) = (243, 336). The ray must start
    // on the near plane, not at the camera's own position.
    auto [origin, direction] = camera->ScreenPointToRay(centre);
    ExpectNear(direction, camera->transform()->forward(), 1e-5f);
    ExpectNear(origin,
               camera->transform()->position() + camera->transform()->forward() * camera->nearClipPlane);
}

TEST_P(CameraProjectionTest, RayThroughAPixelPassesThroughTheWorldPointsBehindIt) {
    glm::vec2 pixel{80, 850};
    auto [origin, direction] = camera->ScreenPointToRay(pixel);
    EXPECT_NEAR(glm::length(direction), 1, 1e-5f);
    glm::vec3 far = camera->ScreenToWorldPoint({pixel.x, pixel.y, 40});
    // Projects the far point onto the ray; the dot product is a distance only because the
    // direction has length 1. The result equals the far point only if that point already lies on
    // the ray.
    glm::vec3 along = origin + direction * glm::dot(far - origin, direction);
    ExpectNear(along, far);
    ExpectNear(camera->WorldToScreenPoint(origin), {pixel.x, pixel.y, camera->nearClipPlane}, 0.01f);
}

TEST_P(CameraProjectionTest, RendererMatricesPutPointsWherePickingExpectsThem) {
    // The view matrix stands on the right so that it applies first. After the division by w, x
    // runs from -1 to 1 and maps to pixels as (x + 1) / 2 * 540, so -1 gives 0 and 1 gives 540.
    glm::mat4 clipFromWorld = camera->projectionMatrix() * camera->viewMatrix();
    for (glm::vec3 world : {glm::vec3(3, 0, -2), glm::vec3(-4, 1.5f, 5)}) {
        glm::vec4 clip = clipFromWorld * glm::vec4(world, 1);
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraProjectionTest,
                         ::testing::Values(Projection::Perspective, Projection::Orthographic,
                                           Projection::ShiftedLens),
                         [](const auto& info) {
                             // GoogleTest builds the test names from these, so each must be unique
                             // and free of spaces and punctuation.
                             return info.param == Projection::Orthographic  ? "Orthographic"
                                    : info.param == Projection::ShiftedLens ? "ShiftedLens"
                                                                            : "Perspective";
                         });

class CameraLensTest : public ::testing::Test {
protected:
    // Leaves the object unmoved and unturned: the edge test counts on a camera at the origin
    // looking along +z.
    Camera* MakeCamera(const char* tag = Camera::MAIN_CAMERA_TAG) {
        GameObject* go = GameObject::Create("Camera");
        go->tag = tag;
        return go->AddComponent<Camera>();
    }
    test::TestWorld world;
};

TEST_F(CameraLensTest, EdgesOfTheViewMeetTheEdgesOfTheScreen) {
    Screen::SetSize(1080, 1920);
    Camera* cam = MakeCamera();
    cam->fieldOfView = 90; // half height at depth d is d
    float aspect = 1080.0f / 1920.0f;
    // At depth 10 the half height is 10 and the half width 10 * 0.5625 = 5.625, so (0, 10) is the
    // middle of the top edge and (-5.625, -10) the bottom left corner.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {540, 1920, 10});
    ExpectNear(cam->WorldToScreenPoint({-10 * aspect, -10, 10}), {0, 0, 10});

    cam->orthographic = true;
    cam->orthographicSize = 5;
    ExpectNear(cam->WorldToScreenPoint({5 * aspect, 5, 3}), {1080, 1920, 3});
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 0}), {0, 0, 0});
}

TEST_F(CameraLensTest, AspectFollowsTheScreenAndOrthographicSizeReadsOnAPerspectiveCamera) {
    Camera* cam = MakeCamera();
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    EXPECT_FALSE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraLensTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Untagged");
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    Destroy(first->gameObject());
    // The frame step lets the destruction take effect. The second camera still exists, but its
    // object is inactive, so the list leaves it out; the untagged one is listed although its tag
    // keeps it from being main.
    world.StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// The main scene's camera rig as content writes it: every field name must load.
TEST(CameraContentTest, CamerasLoadByNameWithTheirFields) {
    test::TestWorld world;
    RegisterCameraTypes();
    ContentLoader loader(world.engine());
    loader.AddText("templates/Rig", R"({
      "name": "Rig",
      "children": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographic": false,
          "fieldOfView": 40, "orthographicSize": 5, "nearClipPlane": 0.5, "farClipPlane": 200, "depth": 0,
          "backgroundColor": "#203040FF", "virtualCameraBlend": 0}]},
        {"name": "DuringBattle", "position": [0, 22, -16], "components": [{"type": "VirtualCamera",
          "priority": 0, "fieldOfView": 42, "orthographicSize": 5, "nearClipPlane": 0.3, "farClipPlane": 1000}]}
      ]})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();

    Instantiate(world.engine().resources().Load<GameObject>("templates/Rig"));
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.5f);
    auto* battle = FindObjectOfType<VirtualCamera>();
    ASSERT_NE(battle, nullptr);
    battle->priority = 100;
    world.StepFrames(1);
    EXPECT_EQ(main->transform()->position(), glm::vec3(0, 22, -16));
    EXPECT_FLOAT_EQ(main->fieldOfView, 42);
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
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

// Switches its object off as soon as it is created.
class DisableOnCreate : public Component {
public:
    void Awake() override { gameObject()->SetActive(false); }
};

// Records the main camera as its own creation hook sees it.
class MainCameraProbe : public Component {
public:
    void Awake() override { seen = Camera::main(); }
    Camera* seen = nullptr;
};

// Every object of a loading scene is created before any is enabled: a component created after the
// camera that asks for the main camera in its Awake (the screen's measures) finds it.
TEST(CameraContentTest, TheMainCameraIsKnownWhileItsSceneIsBeingCreated) {
    test::TestWorld world;
    RegisterCameraTypes();
    TypeRegistry::RegisterComponent<MainCameraProbe>();
    ContentLoader loader(world.engine());
    loader.AddText("scenes/Probe", R"({"name": "Probe", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "MainCameraProbe"}]},
        {"name": "Off", "tag": "MainCamera", "components": [{"type": "Camera", "enabled": false}]}]})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();
    ASSERT_TRUE(world.engine().LoadSceneNow("Probe"));
    MainCameraProbe* probe = FindObjectOfType<MainCameraProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->seen, nullptr);
    EXPECT_EQ(probe->seen->gameObject()->GetName(), "Main Camera");
    EXPECT_EQ(Camera::allCameras().size(), 1u) << "a disabled camera joins only when enabled";
    EXPECT_EQ(Camera::main(), probe->seen);

    // A camera whose object is switched off while it is being created is no main camera, and leaves
    // nothing behind when destroyed.
    GameObject* rig = GameObject::Create("Rig");
    rig->SetActive(false);
    GameObject* other = GameObject::Create("Other Camera");
    other->tag = "MainCamera";
    other->transform()->SetParent(rig->transform(), false);
    other->AddComponent<Camera>();
    other->AddComponent<DisableOnCreate>();
    Destroy(probe->seen->gameObject());
    world.StepFrames(1);
    rig->SetActive(true);
    EXPECT_EQ(Camera::main(), nullptr);
    Destroy(rig);
    world.StepFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace ostrel

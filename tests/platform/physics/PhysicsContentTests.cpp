/*
 * Checks that colliders described in JSON content load with their settings and come alive only in
 * instances. The fixture registers the component types and layer names first, because the content
 * refers to both by name. The main test then loads a template, inspects it, makes two copies and
 * steps the world to see them touch.
 */
#include "PhysicsTestObjects.h"
#include "platform/core/Instantiate.h"
#include "platform/core/LayerNames.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"

namespace ostrel::test {
namespace {

class PhysicsContentTest : public PhysicsTest {
protected:
    PhysicsContentTest() {
        RegisterPhysicsTypes();
        // The recorder belongs to the tests, so it is registered separately from the physics
        // types; the template below names it.
        TypeRegistry::RegisterComponent<ContactRecorder>();
        LayerNames::Set({"Default", "", "", "", "", "UI", "Unit", "Squad", "Slot", "Ground"});
    }
};

TEST_F(PhysicsContentTest, TemplatesCarryCollidersThatWakeOnlyInTheirCopies) {
    std::string report = world.LoadContent({{"templates/units/Unit", R"({
        "name": "Unit", "layer": "Unit",
        "components": [
            {"type": "CapsuleCollider", "isTrigger": true, "center": [0, 0.8, 0], "radius": 0.3, "height": 1.6,
             "direction": "Y"},
            {"type": "BoxCollider", "enabled": false, "size": [2.2, 0.1, 2.2]},
            {"type": "ContactRecorder"}
        ]})"}});
    // An empty report means the content loaded without complaint.
    ASSERT_EQ(report, "");
    auto* original = Engine::Current().resources().Load<GameObject>("templates/units/Unit");
    ASSERT_NE(original, nullptr);
    auto* capsule = original->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->isTrigger);
    EXPECT_FLOAT_EQ(capsule->center.y, 0.8f);
    EXPECT_FLOAT_EQ(capsule->height, 1.6f);
    EXPECT_EQ(original->GetComponent<BoxCollider>()->size, glm::vec3(2.2f, 0.1f, 2.2f));
    EXPECT_EQ(Physics().ColliderCount(), 0u); // templates are inert

    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation. The copies stand 0.5 apart and
    // their radii add up to 0.6, so they touch.
    GameObject* a = Instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = Instantiate(original, {0.5f, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(Physics().ColliderCount(), 2u); // the boxes are off
    // Both copies come from one template; distinct names let the log tell them apart.
    a->SetName("a");
    b->SetName("b");
    world.StepFrames(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"a<b", "b<a"}));
    // The sphere reaches both capsules: the axis of a passes through its centre, and that of b is
    // 0.5 away, less than 0.25 + 0.3.
    EXPECT_EQ(Physics().OverlapSphere({0, 1, 0}, 0.25f, LayerMask::GetMask({"Unit"})).size(), 2u);
}

TEST_F(PhysicsContentTest, ColliderClassesAreKnownByName) {
    for (const char* name : {"SphereCollider", "CapsuleCollider", "BoxCollider"})
        EXPECT_NE(TypeRegistry::FindComponent(name), nullptr) << name;
    EXPECT_EQ(TypeRegistry::FindComponent("Collider"), nullptr); // the abstract base is not content
}

} // namespace
} // namespace ostrel::test

/*
 * Checks what the physics world answers when asked which colliders a sphere touches, what a ray
 * meets first, and which collider lies under a 2D point. Each test places named objects through
 * the fixture's helpers, then queries the world directly without running a physics step. Answers
 * are mostly compared by object name, so list order and tie-breaking are tested along with
 * membership. Layer names must be registered before objects or masks use them, which the fixture's
 * constructor takes care of.
 */
#include <string>
#include <vector>

#include "PhysicsTestObjects.h"
#include "platform/core/LayerNames.h"
#include "platform/physics/LayerMask.h"

namespace ostrel::test {
namespace {

class QueryTest : public PhysicsTest {
protected:
    QueryTest() { LayerNames::Set({"Default", "", "", "", "", "UI", "Unit", "Squad", "Slot", "Ground"}); }

    // Returns the object it was given, so a test can wrap Ball or Box in it and still keep the
    // pointer.
    static GameObject* OnLayer(GameObject* go, const char* layer) {
        go->layer = LayerMask::NameToLayer(layer);
        return go;
    }
    // The size is the full edge length: depth 1 at z = 5 puts the near face at 4.5.
    static GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    // Keeps the order of the query's result, so comparing names also checks the sorting.
    static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
        std::vector<std::string> names;
        for (Collider* c : found)
            names.push_back(c->gameObject()->GetName());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(QueryTest, OverlapSphereListsNearestCentresFirstThenOlderWithinTheCap) {
    OnLayer(Ball("far", {2.0f, 0, 0}), "Unit");
    OnLayer(Ball("tieOld", {0, 0, 1.0f}), "Unit");
    OnLayer(Ball("near", {0.5f, 0, 0}, 0.5f, false), "Unit"); // solid colliders count too
    OnLayer(Ball("tieNew", {0, 0, -1.0f}), "Unit");
    OnLayer(Ball("floor", {0, 0, 0}), "Ground");
    OnLayer(Ball("outside", {3.0f, 0, 0}), "Unit"); // reaches to 2.5: just out of range
    const uint32_t units = LayerMask::GetMask({"Unit"});

    EXPECT_EQ(NamesOf(Physics().OverlapSphere({0, 0, 0}, 1.9f, units)),
              (Names{"near", "tieOld", "tieNew", "far"}));
    // "far" was created before the others, so cutting the list to two before sorting by distance
    // would give a different pair.
    EXPECT_EQ(NamesOf(Physics().OverlapSphere({0, 0, 0}, 1.9f, units, 2)), (Names{"near", "tieOld"}));
    // A cap of zero means no results, not an unlimited number.
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 0}, 1.9f, units, 0).size(), 0u);
    EXPECT_EQ(NamesOf(Physics().OverlapSphere({0, 0, 0}, 1.9f)),
              (Names{"floor", "near", "tieOld", "tieNew", "far"}));
}

TEST_F(QueryTest, QueriesSeeTransformsAsTheyAreNowAndOnlyCollidersTakingPart) {
    GameObject* moved = Ball("moved", {10, 0, 0});
    GameObject* off = Ball("off", {0, 0, 0});
    GameObject* hidden = Ball("hidden", {0, 0, 0});
    GameObject* dying = Ball("dying", {0, 0, 0});
    moved->transform()->SetPosition({0.2f, 0, 0}); // no physics step in between
    off->GetComponent<Collider>()->SetEnabled(false);
    hidden->SetActive(false);
    Destroy(dying); // still there until the end of the frame
    // From its old place at x = 10 "moved" would be missed; at 0.2 it lies within 0.1 + 0.5 of the
    // centre, yet sorts behind "dying" at distance 0.
    EXPECT_EQ(NamesOf(Physics().OverlapSphere({0, 0, 0}, 0.1f)), (Names{"dying", "moved"}));
}

TEST_F(QueryTest, RaycastFindsTheNearestEntryThroughTriggersSkippingDisabledOnes) {
    GameObject* squad = OnLayer(Ball("squad", {0, 0, 0}), "Squad"); // a trigger
    GameObject* decoy = OnLayer(Ball("decoy", {0, 0, -2}), "Squad");
    decoy->GetComponent<Collider>()->SetEnabled(false);
    OnLayer(Box("ground", {0, 0, 5}, {4, 4, 1}), "Ground");
    const Ray ray({0, 0, -10}, {0, 0, 2}); // direction normalised by the ray

    auto hit = Physics().Raycast(ray, 1000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), squad);
    // Distance is in world units: 10 to the centre less the radius 0.5. Counting in lengths of the
    // given direction (0, 0, 2) would yield 4.75, and hitting the disabled decoy 7.5.
    EXPECT_FLOAT_EQ(hit->distance, 9.5f);
    EXPECT_NEAR(hit->point.z, -0.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    auto ground = Physics().Raycast(ray, 1000, LayerMask::GetMask({"Ground", "Slot"}));
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject()->GetName(), "ground");
    EXPECT_FLOAT_EQ(ground->distance, 14.5f);

    EXPECT_FALSE(Physics().Raycast(ray, 9.4f));
    // The maximum distance is inclusive.
    EXPECT_TRUE(Physics().Raycast(ray, 9.5f));
    EXPECT_FALSE(Physics().Raycast(ray, 1000, LayerMask::GetMask({"Slot"})));
    EXPECT_FALSE(Physics().Raycast(Ray({0, 0, -10}, {0, 0, 0}), 1000));  // no direction
    EXPECT_FALSE(Physics().Raycast(Ray({0, 0, -10}, {0, 0, -1}), 1000)); // everything lies behind

    // From inside the squad's volume the ray leaves it unhit and finds the ground.
    auto fromInside = Physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 1000);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->gameObject()->GetName(), "ground");
}

TEST_F(QueryTest, RaycastTieGoesToTheOlderCollider) {
    Box("older", {0, 0, 0}, {1, 1, 1});
    Box("younger", {0, 0, 0}, {1, 1, 1});
    // Both front faces are entered at distance 4.5, so only age can decide.
    auto hit = Physics().Raycast(Ray({0, 0, -5}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->GetName(), "older");
}

TEST_F(QueryTest, OverlapPoint2DPicksTheLowestZUnderThePoint) {
    Box("back", {0, 0, 5}, {2, 2, 0});
    Box("front", {0.5f, 0, -1}, {2, 2, 0});
    OnLayer(Box("ui", {0, 0, -9}, {0.2f, 0.2f, 0}), "UI");

    Collider* atOrigin = Physics().OverlapPoint2D({0, 0});
    ASSERT_NE(atOrigin, nullptr);
    EXPECT_EQ(atOrigin->gameObject()->GetName(), "ui");
    Collider* world = Physics().OverlapPoint2D({0, 0}, LayerMask::GetMask({"Default"}));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->gameObject()->GetName(), "front");
    // "front" spans x from -0.5 to 1.5, which leaves "back" alone under x = -0.9.
    EXPECT_EQ(Physics().OverlapPoint2D({-0.9f, 0.9f})->gameObject()->GetName(), "back");
    EXPECT_EQ(Physics().OverlapPoint2D({3, 0}), nullptr);
}

} // namespace
} // namespace ostrel::test

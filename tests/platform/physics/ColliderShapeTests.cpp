/*
 * Checks how colliders turn their own fields and their chain of transforms into world-space
 * shapes. Each test places an object, sets up a collider and compares the result of WorldShape or
 * bounds with values worked out by hand. The shape is fetched again after a field or scale
 * changes, because a PhysicsShape already held is a copy and does not follow.
 */
#include <cmath>

#include "PhysicsTestObjects.h"
#include "platform/core/Math3D.h"

namespace ostrel::test {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ColliderShapeTest : public PhysicsTest {
protected:
    // A parent at (10, 0, 0) turned 90 degrees about Y (its +Z points along world +X) and a child under it.
    GameObject* Child(const glm::vec3& parentScale, const glm::vec3& childScale) {
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetRotation(AngleAxis(90, kUp));
        parent->transform()->SetLocalScale(parentScale);
        GameObject* child = GameObject::Create("child");
        // Passing false keeps the local pose, so the child moves to the parent's origin and takes
        // on its turn. The expected centres around x = 10 depend on this.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalScale(childScale);
        return child;
    }
};

// The radius takes the largest of the three scales, 0.5 × 3 = 1.5, so the ball stays round; the
// centre offset is scaled per axis.
TEST_F(ColliderShapeTest, SphereTakesTheLargestScaleAndAnOffsetCentre) {
    auto* sphere = Child({1, 1, 1}, {1, 3, 2})->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    sphere->center = {0, 0, 1}; // one local unit forward, scaled by 2: world +X by 2
    PhysicsShape s = sphere->WorldShape();
    EXPECT_NEAR(s.radius, 1.5f, 1e-5f);
    ExpectNear(s.center, {12, 0, 0});
}

TEST_F(ColliderShapeTest, CapsuleScalesHeightAlongItsAxisAndRadiusAcrossIt) {
    auto* capsule = Child({1, 1, 1}, {1, 2, 1})->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.6f; // world height 3.2, radius 0.3: segment half-length 1.3
    capsule->center = {0, 0.8f, 0};
    PhysicsShape s = capsule->WorldShape();
    EXPECT_NEAR(s.radius, 0.3f, 1e-5f);
    ExpectNear(s.a, {10, 1.6f - 1.3f, 0});
    ExpectNear(s.b, {10, 1.6f + 1.3f, 0});

    capsule->direction = CapsuleDirection::Z; // local Z is world X under the turned parent
    s = capsule->WorldShape();
    EXPECT_NEAR(s.radius, 0.6f, 1e-5f); // the larger of the X and Y scales
    // Half the height is 0.8 and the radius 0.6, which leaves 0.2 on either side of the centre.
    // The absolute value leaves open which end comes first.
    EXPECT_NEAR(std::abs(s.a.x - s.b.x), 2 * (0.8f - 0.6f), 1e-5f);

    capsule->height = 0.4f; // shorter than two radii: a ball
    s = capsule->WorldShape();
    ExpectNear(s.a, s.b);
}

TEST_F(ColliderShapeTest, BoxTurnsAndScalesWithItsObject) {
    auto* box = Child({2, 1, 1}, {1, 1, 3})->AddComponent<BoxCollider>();
    box->size = {1, 2, 1};
    PhysicsShape s = box->WorldShape();
    // Parent and child scales multiply to (2, 1, 3), so the half size (0.5, 1, 0.5) becomes (1, 1,
    // 1.5). Local Z lies along world X after the turn, which makes the bounds 10 ± 1.5 there.
    ExpectNear(s.halfExtents, {1, 1, 1.5f});
    ExpectNear(s.axis[2], {1, 0, 0});
    Aabb bounds = box->bounds();
    ExpectNear(bounds.min, {8.5f, -1, -1});
    ExpectNear(bounds.max, {11.5f, 1, 1});
}

TEST_F(ColliderShapeTest, ZeroScaleFlattensABoxWithoutLosingItsOrientation) {
    GameObject* go = GameObject::Create("growing");
    go->transform()->SetRotation(AngleAxis(30, kRight));
    go->transform()->SetLocalScale({1, 0, 1});
    auto* box = go->AddComponent<BoxCollider>();
    PhysicsShape s = box->WorldShape();
    EXPECT_EQ(s.halfExtents.y, 0.0f);
    // The scaled Y axis has no length left to normalise, yet the shape must still report the
    // rotated direction.
    ExpectNear(s.axis[1], AngleAxis(30, kRight) * kUp);

    go->transform()->SetLocalScale({0, 0, 0});
    auto* sphere = go->AddComponent<SphereCollider>();
    EXPECT_EQ(sphere->WorldShape().radius, 0.0f);
    // Zero divided by zero is NaN, so this catches an axis normalised by its own zero length.
    EXPECT_FALSE(std::isnan(box->WorldShape().axis[0].x));
}

} // namespace
} // namespace ostrel::test

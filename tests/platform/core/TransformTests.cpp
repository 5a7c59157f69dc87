/*
 * Checks the rotation conventions and how local and world poses relate through a hierarchy. World
 * values are read, something above the object is changed, and they are read again, so a value that
 * was kept too long would show. SetParent's second argument decides whether the world pose or the
 * local values survive the move. The remaining tests cover sibling order, path lookup and the
 * refusal of a parent loop.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Compares component by component with an absolute tolerance, and prints both vectors on failure.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

class TransformTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(TransformTest, EulerAnglesRoundTripInTheirUsualRange) {
    // At 270 degrees about X, several angle triples describe one rotation, so the test compares
    // the rotations and not the angles.
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 0, 355}, {80, 200, 10}, {270, 0, 0}};
    for (const glm::vec3& e : cases) {
        glm::quat q = EulerToQuat(e);
        glm::quat back = EulerToQuat(QuatToEuler(q));
        // q and -q are the same rotation, so the dot product may be 1 or -1, and its absolute
        // value is tested.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Angles come back wrapped to positive values: -90 is reported as 270.
    ExpectNear(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, LeftHandedYUpAxes) {
    GameObject* go = GameObject::Create("a");
    go->transform()->SetEulerAngles({0, 90, 0});
    ExpectNear(go->transform()->forward(), {1, 0, 0}); // a right turn looks along +X
    ExpectNear(go->transform()->right(), {0, 0, -1});
    go->transform()->SetRotation(LookRotation({0, 0, -1}));
    ExpectNear(go->transform()->forward(), {0, 0, -1});
    ExpectNear(go->transform()->up(), {0, 1, 0});
}

TEST_F(TransformTest, WorldPoseThroughParentsAndReparenting) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    // With false the child keeps its local values and so takes on the parent's position, turn and
    // scale.
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 1});
    // The local (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by 10 along X, which
    // gives (12,0,0).
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});

    // Setting a world position has to undo the parent's move, turn and scale: here the local
    // position becomes (0,2.5,-5).
    child->transform()->SetPosition({0, 5, 0});
    ExpectNear(child->transform()->position(), {0, 5, 0});

    // Keeping the world pose across a re-parent, and not keeping it.
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({-3, 0, 0});
    child->transform()->SetParent(other->transform(), true);
    ExpectNear(child->transform()->position(), {0, 5, 0});
    // The new parent has scale 1, so the child's own local scale has to become 2 to keep the world
    // value.
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    // Detaching with false keeps the local values, which then are the world values: (3,5,0), the
    // offset from the former parent at (-3,0,0).
    child->transform()->SetParent(nullptr, false);
    ExpectNear(child->transform()->position(), child->transform()->localPosition());
    EXPECT_EQ(child->transform()->parent(), nullptr);
}

// The kept world values follow every change above them: a grandparent moved or turned, a middle
// object re-parented, a clone instantiated from a moved template.
TEST_F(TransformTest, KeptWorldPosesFollowChangesAboveThem) {
    Transform* top = GameObject::Create("top")->transform();
    Transform* mid = GameObject::Create("mid")->transform();
    Transform* leaf = GameObject::Create("leaf")->transform();
    mid->SetParent(top, false);
    leaf->SetParent(mid, false);
    leaf->SetLocalPosition({0, 0, 1});
    // Reading before anything moves matters: it lets the leaf work out world values that the
    // changes below must make stale.
    ExpectNear(leaf->position(), {0, 0, 1});
    ExpectNear(leaf->forward(), {0, 0, 1});

    top->SetPosition({5, 0, 0});
    ExpectNear(leaf->position(), {5, 0, 1});
    // The turn carries the leaf's offset from (0,0,1) to (1,0,0), and the top's 5 along X makes it
    // 6.
    top->SetEulerAngles({0, 90, 0});
    ExpectNear(leaf->position(), {6, 0, 0});
    ExpectNear(leaf->forward(), {1, 0, 0});
    ExpectNear(leaf->InverseTransformPoint({6, 0, 0}), {0, 0, 0});
    // Doubling the scale stretches the offset to (2,0,0), hence 7.
    top->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->position(), {7, 0, 0});

    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({0, 3, 0});
    mid->SetParent(other, false); // the leaf's own parent is unchanged, its grandparent is not
    // Leaving the top drops its turn and scale too, so the plain offset (0,0,1) is added to
    // (0,3,0).
    ExpectNear(leaf->position(), {0, 3, 1});
    ExpectNear(leaf->forward(), {0, 0, 1});

    // The child is compared with the copy's own position, so the check holds wherever the copy is
    // placed.
    Transform* copy = Instantiate(mid->gameObject())->transform();
    ExpectNear(copy->GetChild(0)->position(), copy->position() + glm::vec3(0, 0, 1));
    const glm::vec3 copied = copy->GetChild(0)->position();
    // The original follows its parent, while the copy must share no pose with it and stay put.
    other->SetPosition({0, -3, 0});
    ExpectNear(leaf->position(), {0, -3, 1});
    ExpectNear(copy->GetChild(0)->position(), copied);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"})
        GameObject::Create(n)->transform()->SetParent(root->transform());
    Transform* c = root->transform()->Find("c");
    ASSERT_NE(c, nullptr);
    // The order goes from a, b, c to c, a, b: the others shift and keep their relative order.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0)->GetName(), "c");
    EXPECT_EQ(root->transform()->GetChild(1)->GetName(), "a");
    c->SetAsLastSibling();
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetSiblingIndex(99); // clamped
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // Find takes a path separated by slashes, one name for each level, and gives null when a step
    // has no match.
    GameObject::Create("deep")->transform()->SetParent(c);
    EXPECT_NE(root->transform()->Find("c/deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("c/none"), nullptr);
}

TEST_F(TransformTest, CannotParentUnderItsOwnDescendant) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    // b is already under a, so this would close a loop. The call is refused with a log line and a
    // stays a root.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(world.Logged("child of itself"));
}

} // namespace
} // namespace ostrel

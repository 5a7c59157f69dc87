/*
 * Looks components up by class, base class and interface on one object, down its children, up its
 * parents and across the scene, then checks where copies of a template land and which objects
 * outlive a scene load. The child searches run on small trees whose objects below the root carry a
 * Tag, and the owners' names are compared, so both membership and order count. Downward and scene
 * searches leave inactive objects out unless given true. Templates are reached by resource path,
 * and a scene search does not return them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual void Damage(float amount) = 0;
};

// An empty layer between Component and Melee, so a lookup can ask for a base that is not the exact
// type added.
class Behaviour : public Component {};
// With two bases, the IDamagable part need not share the component's address, so a lookup by
// interface has to adjust the pointer rather than reinterpret it.
class Melee : public Behaviour, public IDamagable {
public:
    float taken = 0;
    void Damage(float amount) override { taken += amount; }
};
class Tag : public Component {};

class LookupTest : public ::testing::Test {
protected:
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->AddComponent<Tag>();
        return go;
    }
    std::vector<std::string> Names(const std::vector<Tag*>& tags) {
        std::vector<std::string> names;
        for (Tag* t : tags)
            names.push_back(t->GetName());
        return names;
    }
    test::TestWorld world;
};

TEST_F(LookupTest, ByClassBaseClassAndInterface) {
    GameObject* go = GameObject::Create("unit");
    Melee* m = go->AddComponent<Melee>();
    EXPECT_EQ(go->GetComponent<Melee>(), m);
    EXPECT_EQ(go->GetComponent<Behaviour>(), m);
    // The cast gives the address of the interface part to compare with. It is an ASSERT because
    // the next line dereferences the result.
    ASSERT_EQ(go->GetComponent<IDamagable>(), static_cast<IDamagable*>(m));
    go->GetComponent<IDamagable>()->Damage(3);
    EXPECT_EQ(m->taken, 3);
    Ref<IDamagable> ref = go->GetComponent<IDamagable>();
    EXPECT_TRUE(ref);
    EXPECT_EQ(go->GetComponent<Tag>(), nullptr);
}

TEST_F(LookupTest, ChildrenDepthFirstInHierarchyOrderActiveOnly) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    Child(a, "a1");
    GameObject* b = Child(root, "b");
    Child(b, "b1");
    Child(root, "c");
    // Switching b off also hides b1, whose own flag is untouched, so the plain search returns a,
    // a1 and c.
    b->SetActive(false);
    EXPECT_EQ(Names(root->GetComponentsInChildren<Tag>()), (std::vector<std::string>{"a", "a1", "c"}));
    EXPECT_EQ(Names(root->GetComponentsInChildren<Tag>(true)),
              (std::vector<std::string>{"a", "a1", "b", "b1", "c"}));
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->GetName(), "a");
    // A downward search starts at the object itself. b is inactive, so without true even its own
    // Tag is passed over.
    EXPECT_EQ(b->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Tag>(true)->GetName(), "b");
    // The upward search also starts at the object itself, so it stops at b1 instead of returning
    // b. Find reaches b1 although b is inactive.
    EXPECT_EQ(root->transform()->Find("b/b1")->GetComponent<Tag>()->GetComponentInParent<Tag>()->GetName(),
              "b1");
}

TEST_F(LookupTest, SceneSearchSkipsInactiveObjectsAndTemplates) {
    GameObject* tmpl = world.engine().resources().AddTemplate("t/Tagged", GameObject::NewDetached("tmpl"));
    tmpl->AddComponentUnhooked(ComponentTypeOf<Tag>());
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Tag>();
    off->SetActive(false);
    EXPECT_EQ(world.engine().FindObjectOfType<Tag>(), nullptr);
    // The template carries a Tag too, yet asking for inactive objects still yields "off".
    EXPECT_EQ(world.engine().FindObjectOfType<Tag>(true)->GetName(), "off");
    Instantiate(tmpl)->SetName("copy");
    // "off" is still inactive, which leaves the copy as the one active match.
    EXPECT_EQ(world.engine().FindObjectOfType<Tag>()->GetName(), "copy");
    EXPECT_EQ(Resources::Load<Tag>("t/Tagged")->GetName(), "tmpl");
}

TEST_F(LookupTest, InstantiateVariantsPlaceTheCopy) {
    GameObject* tmpl = world.engine().resources().AddTemplate("t/Squad", GameObject::NewDetached("Squad"));
    // This offset shows which placement rule each Instantiate variant below follows.
    tmpl->transform()->SetLocalPosition({1, 0, 0});
    GameObject* slot = GameObject::Create("slot");
    slot->transform()->SetPosition({0, 0, 10});

    // Given just a parent, the copy keeps (1,0,0) as its local position, so the slot at (0,0,10)
    // puts it at (1,0,10) in the world.
    GameObject* underSlot = Instantiate(tmpl, slot->transform());
    EXPECT_EQ(underSlot->transform()->localPosition(), glm::vec3(1, 0, 0))
        << "keeps the template's local placement";
    EXPECT_EQ(underSlot->transform()->position(), glm::vec3(1, 0, 10));

    // glm::quat takes w first, so this is the identity rotation. The given point replaces the
    // template's offset instead of adding to it.
    GameObject* atPoint = Instantiate(tmpl, glm::vec3(5, 0, 5), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(atPoint->transform()->parent(), nullptr);
    EXPECT_EQ(atPoint->transform()->position(), glm::vec3(5, 0, 5));

    GameObject* plain = Instantiate(tmpl);
    EXPECT_EQ(plain->transform()->position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(plain->GetName(), "Squad(Clone)");

    // With true, the template's (1,0,0) is kept as the world position, so the slot's offset does
    // not show.
    GameObject* worldKept = Instantiate(tmpl, slot->transform(), true);
    EXPECT_EQ(worldKept->transform()->position(), glm::vec3(1, 0, 0));
}

TEST_F(LookupTest, ObjectsMarkedToSurviveOutliveASceneLoad) {
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(keeper->transform());
    DontDestroyOnLoad(child); // moves its root
    GameObject* doomed = GameObject::Create("doomed");
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when the
    // raw pointers may dangle.
    Ref<GameObject> keeperRef = keeper, doomedRef = doomed;
    auto empty = std::make_unique<Scene>("Empty", true);
    world.engine().AddSceneTemplate(std::move(empty));
    ASSERT_TRUE(world.engine().LoadSceneNow("Empty"));
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(doomedRef);
}

} // namespace
} // namespace ostrel

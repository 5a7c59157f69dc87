/*
 * Checks how objects and components leave the world: Destroy only marks them, and the teardown,
 * with its OnDisable and OnDestroy hooks, runs within the next StepFrames. The tests hold Ref
 * handles across that step to see when they turn empty. Watcher components write what their hooks
 * see to a shared log, so the order of the hooks can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// Global because the hooks run inside the engine's step, out of the fixture's reach; SetUp empties
// it so that no test sees another's lines.
std::vector<std::string> g_log;

// Reads a sibling in its own destruction hook, as a health bar reads the unit it follows.
class Watcher : public Component {
public:
    Ref<GameObject> watched;
    Ref<GameObject> destroyInHook;
    void OnDisable() override { g_log.push_back(GetName() + ".OnDisable"); }
    void OnDestroy() override {
        g_log.push_back(GetName() + ".OnDestroy sees " +
                        (watched ? watched->GetName() : std::string("nothing")));
        // Runs while the engine is already destroying, which is the reentrant case that one of the
        // tests below needs.
        if (destroyInHook) Destroy(destroyInHook.Get());
    }
};

class DestructionTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    test::TestWorld world;
};

TEST_F(DestructionTest, ObjectStaysUsableUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("unit");
    go->transform()->SetPosition({1, 2, 3});
    Ref<GameObject> ref = go;
    Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(go->IsMarkedForDestroy());
    EXPECT_EQ(ref->transform()->position(), glm::vec3(1, 2, 3));
    Destroy(go); // twice is harmless
    // The step is what empties the Ref; until then the object, its transform and its position
    // could still be read.
    world.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    Destroy(ref); // destroying what is gone is harmless
    world.StepFrames(1);
}

// An object marked for destruction, and everything under it, is leaving: the renderer draws it no more
// in its last frame, so a scene rebuilt within one frame never shows its old objects beside the new.
TEST_F(DestructionTest, AMarkedObjectAndItsChildrenAreLeavingTheirParentIsNot) {
    GameObject* parent = GameObject::Create("board");
    GameObject* squad = GameObject::Create("squad");
    GameObject* model = GameObject::Create("model");
    squad->transform()->SetParent(parent->transform());
    model->transform()->SetParent(squad->transform());
    EXPECT_FALSE(model->IsLeaving());
    Destroy(squad);
    EXPECT_FALSE(parent->IsLeaving());
    EXPECT_TRUE(squad->IsLeaving());
    EXPECT_TRUE(model->IsLeaving()) << "marked through its parent";
    EXPECT_FALSE(model->IsMarkedForDestroy()) << "only the root is marked";
    world.StepFrames(1);
    EXPECT_FALSE(parent->IsLeaving());
}

// The watched unit is marked first, yet both watchers still read its name: references stay valid
// until the hooks of the pass have run. The child is never passed to Destroy and goes through its
// parent.
TEST_F(DestructionTest, ChildrenGoWithTheirParentAndHooksReadSiblingsOfTheSamePass) {
    GameObject* unit = GameObject::Create("unit");
    GameObject* bar = GameObject::Create("bar");
    auto* w = bar->AddComponent<Watcher>();
    w->watched = unit;
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(unit->transform());
    child->AddComponent<Watcher>()->watched = unit;
    Ref<GameObject> childRef = child;

    Destroy(unit);
    Destroy(bar);
    world.StepFrames(1);
    // The unit has no Watcher, so its place in the order shows only through its child, whose lines
    // come before the bar's just as Destroy(unit) came before Destroy(bar).
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy sees unit",
                                               "bar.OnDisable", "bar.OnDestroy sees unit"}));
    EXPECT_FALSE(childRef);
}

TEST_F(DestructionTest, DestroyFromInsideADestructionHookIsDoneInTheSamePass) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Watcher>();
    first->AddComponent<Watcher>()->destroyInHook = second;
    Ref<GameObject> secondRef = second;
    Destroy(first);
    world.StepFrames(1);
    EXPECT_FALSE(secondRef);
    // "nothing" only says that this watcher was given no object to watch; the line proves that the
    // hook of the second object ran, and ran last.
    EXPECT_EQ(g_log.back(), "second.OnDestroy sees nothing");
}

TEST_F(DestructionTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("holder");
    Ref<Watcher> w = go->AddComponent<Watcher>();
    Destroy(w.Get());
    // A component is marked in the same way as an object, so it can still be found until the step.
    EXPECT_NE(go->GetComponent<Watcher>(), nullptr);
    world.StepFrames(1);
    EXPECT_FALSE(w);
    EXPECT_EQ(go->GetComponent<Watcher>(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"holder.OnDisable", "holder.OnDestroy sees nothing"}));
}

TEST_F(DestructionTest, ReusedSlotsNeverRevivesAStaleReference) {
    Ref<GameObject> stale = GameObject::Create("old");
    Destroy(stale.Get());
    world.StepFrames(1);
    // New objects give the freed slot a chance to be taken again; a Ref that went by slot alone
    // would then point at one of them.
    for (int i = 0; i < 10; ++i)
        GameObject::Create("new");
    EXPECT_FALSE(stale);
}

TEST(RefDeathTest, DereferencingAnEmptyRefStopsWithAClearMessage) {
    Ref<GameObject> empty;
    // The statement runs in a child process, and the text is matched against what that process
    // writes to its error stream before it dies.
    EXPECT_DEATH((void)empty->GetName(), "empty or destroyed Ref");
}

} // namespace
} // namespace ostrel

/*
 * Checks when component hooks run as objects are created, cloned, activated, enabled and stepped
 * through frames. Recorder components write their hooks to a global list, which the tests clear
 * between steps so that calls made at once can be told apart from those made by the next frame.
 * Templates are built detached and without hooks, then cloned with Instantiate, while other tests
 * create live objects directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::vector<std::string> g_calls;

// Writes "<object>.<hook>" for every hook it receives.
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The name is read at the moment of the call, so renaming an object changes its later entries
    // but not the earlier ones.
    void Note(const char* hook) { g_calls.push_back(GetName() + "." + hook); }
};

// Runs before everything else, as the touch input must.
class EarlyRecorder : public Recorder {
public:
    int ExecutionOrder() const override { return -100; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::TestWorld world;
};

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnableInsideTheCallAndStartNextFrame) {
    GameObject* tmpl = world.engine().resources().AddTemplate("t/A", GameObject::NewDetached("A"));
    // Added unhooked so that the template itself logs nothing; the first entries must come from
    // the copy.
    tmpl->AddComponentUnhooked(ComponentTypeOf<Recorder>());
    GameObject* child = tmpl->AttachChild(GameObject::NewDetached("B"));
    child->AddComponentUnhooked(ComponentTypeOf<Recorder>());

    GameObject* copy = Instantiate(tmpl);
    // Awake and OnEnable have already run inside Instantiate under the name "A(Clone)"; from here
    // on the entries say "A".
    copy->SetName("A");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A(Clone).Awake", "B.Awake", "A(Clone).OnEnable", "B.OnEnable"}));
    g_calls.clear();
    world.StepFrames(1);
    // The frame goes phase by phase, not object by object: both Starts, then both Updates, then
    // both LateUpdates, with the parent ahead of its child.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                                 "B.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesGetNoHooks) {
    GameObject* tmpl = world.engine().resources().AddTemplate("t/A", GameObject::NewDetached("A"));
    tmpl->AddComponentUnhooked(ComponentTypeOf<Recorder>());
    world.StepFrames(3);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // Even with true passed, the search does not return the template's recorder.
    EXPECT_EQ(world.engine().FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlyComponentsFirst) {
    GameObject* a = GameObject::Create("late");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("early");
    b->AddComponent<EarlyRecorder>();
    // Drops the entries made while the components were added, so that only frame calls are
    // compared.
    g_calls.clear();
    world.StepFrames(2);
    // late was created first, but the order of -100 puts early ahead of it in each phase. Start
    // appears once per component over the two frames, while Update and LateUpdate repeat.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                 "early.LateUpdate", "late.LateUpdate", "early.Update",
                                                 "late.Update", "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* tmpl = world.engine().resources().AddTemplate("t/A", GameObject::NewDetached("A"));
    // The copy takes over the inactive state, so Instantiate runs no hooks on it.
    tmpl->SetActive(false);
    tmpl->AddComponentUnhooked(ComponentTypeOf<Recorder>());
    GameObject* copy = Instantiate(tmpl);
    copy->SetName("A");
    world.StepFrames(2);
    EXPECT_TRUE(g_calls.empty());
    copy->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    g_calls.clear();
    copy->SetActive(false);
    copy->SetActive(true);
    // Awake belongs to the first activation only; switching off and on again gives just OnDisable
    // and OnEnable. No Start is logged, since no frame was stepped after activation.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    // The component was live when added, so the entries up to this point are dropped before the
    // frames are checked.
    g_calls.clear();
    world.StepFrames(2);
    EXPECT_TRUE(g_calls.empty());
    g_calls.clear();
    r->SetEnabled(true);
    world.StepFrames(1);
    // OnEnable comes from SetEnabled. Start was held back through the two disabled frames and now
    // runs ahead of the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactiveInHierarchy) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The child's own flag stays true; only the state combined with its parent turns false.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Adding a component under an inactive parent runs no hooks yet. Awake and OnEnable wait until
    // the parent is activated.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

} // namespace
} // namespace ostrel

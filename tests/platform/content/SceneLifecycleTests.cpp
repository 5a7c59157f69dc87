/*
 * Checks the order of component hooks when one scene is loaded and then replaced by another. Both
 * scenes are given to the loader as JSON text, and the hooks append "<object>.<hook>" to a shared
 * list that is compared with an exact sequence after each step. The list is a namespace global, so
 * it is cleared before each step to keep the earlier calls out of the comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

std::vector<std::string> g_order;

class Hooks : public Component {
public:
    void Awake() override { g_order.push_back(GetName() + ".Awake"); }
    void OnEnable() override { g_order.push_back(GetName() + ".OnEnable"); }
    void Start() override { g_order.push_back(GetName() + ".Start"); }
    void OnDisable() override { g_order.push_back(GetName() + ".OnDisable"); }
    void OnDestroy() override { g_order.push_back(GetName() + ".OnDestroy"); }
};

// Starts after every other component, as the battlefield's first load does.
class LastHooks : public Hooks {
public:
    int ExecutionOrder() const override { return 100; }
};

TEST(SceneLifecycle, LoadRunsEveryAwakeThenEveryEnableThenStartsNextFrameByOrder) {
    // The "type" strings in the scene text name these two classes, so they are registered before
    // the loader reads it.
    TypeRegistry::RegisterComponent<Hooks>();
    TypeRegistry::RegisterComponent<LastHooks>();
    test::TestWorld world;
    ContentLoader loader(world.engine());
    // Hidden is inactive and appears in none of the expected lists. Off is an active object with a
    // disabled component, so it gets Awake but neither OnEnable nor Start.
    loader.AddText("scenes/One", R"({"objects": [
        {"name": "Field", "components": [{"type": "LastHooks"}]},
        {"name": "A", "components": [{"type": "Hooks"}], "children": [{"name": "A1", "components": [{"type": "Hooks"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Hooks"}]},
        {"name": "Off", "components": [{"type": "Hooks", "enabled": false}]}]})");
    loader.AddText("scenes/Two", R"({"objects": [{"name": "B", "components": [{"type": "Hooks"}]}]})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();

    g_order.clear();
    std::vector<std::string> loaded;
    world.engine().sceneLoaded.Add([&](const std::string& name) { loaded.push_back(name); });
    ASSERT_TRUE(world.engine().LoadSceneNow("One"));
    EXPECT_EQ(g_order, (std::vector<std::string>{"Field.Awake", "A.Awake", "A1.Awake", "Off.Awake",
                                                 "Field.OnEnable", "A.OnEnable", "A1.OnEnable"}));
    g_order.clear();
    world.StepFrames(1);
    // Field comes first in the scene and in the Awake pass, yet its order of 100 moves its Start
    // behind A and A1.
    EXPECT_EQ(g_order, (std::vector<std::string>{"A.Start", "A1.Start", "Field.Start"}));

    g_order.clear();
    world.engine().LoadScene("Two"); // at the start of the next frame
    EXPECT_TRUE(g_order.empty());
    // This single frame unloads One, loads Two and still reaches B.Start, because the switch
    // happens before the frame's Start calls.
    world.StepFrames(1);
    // The old scene goes root by root (each tree: OnDisable, then OnDestroy); a never-awoken component
    // gets no OnDestroy.
    EXPECT_EQ(g_order, (std::vector<std::string>{"Field.OnDisable", "Field.OnDestroy", "A.OnDisable",
                                                 "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy",
                                                 "Off.OnDestroy", "B.Awake", "B.OnEnable", "B.Start"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
}

} // namespace
} // namespace ostrel

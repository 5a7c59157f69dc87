/*
 * Pins down how the two kinds of single instance are found. A scene singleton belongs to the first
 * component created and reads as null once its scene is gone, while an asset singleton is looked
 * up among the loaded assets of its class. The tests use two tiny classes, one counting its
 * set-ups and one holding a value, to tell which instance was found.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "shell/SceneSingleton.h"
#include "shell/SingletonAsset.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

class Manager : public SceneSingleton<Manager> {
public:
    int setUps = 0;
    void Awake() override {
        SceneSingleton<Manager>::Awake();
        ++setUps; // runs even when the base has just destroyed this object
    }
};

class Constants : public SingletonAsset<Constants> {
public:
    int value = 0;
    void Fields(FieldVisitor& v) override { v("value", value); }
};

TEST(SceneSingleton, FirstCreatedWinsAndASecondDestroysItsWholeObject) {
    test::TestWorld world;
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject* first = GameObject::Create("first");
    Manager* a = first->AddComponent<Manager>();
    GameObject* second = GameObject::Create("second");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(second->transform());
    // Refs read as empty once their object is destroyed, where plain pointers would dangle; the
    // child's shows that the whole hierarchy goes.
    Ref<GameObject> secondRef = second, childRef = child;
    Manager* b = second->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), a);
    EXPECT_EQ(a->setUps, 1);
    EXPECT_EQ(b->setUps, 1) << "the second's own set-up still runs once";
    // Destruction waits for the frame, which is why b could still be read above.
    world.StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Manager::Instance(), a);
}

TEST(SceneSingleton, InstanceReadsAbsentAfterItsSceneIsUnloadedUntilTheNextOne) {
    // The scene names Manager as text, so the type must be registered before the content is
    // loaded.
    TypeRegistry::RegisterComponent<Manager>();
    test::TestWorld world;
    ContentLoader loader(world.engine());
    loader.AddText("scenes/A", R"({"objects": [{"name": "M", "components": [{"type": "Manager"}]}]})");
    loader.AddText("scenes/Empty", R"({"objects": []})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();
    world.engine().LoadSceneNow("A");
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    world.engine().LoadSceneNow("Empty");
    EXPECT_EQ(Manager::Instance(), nullptr);
    world.engine().LoadSceneNow("A");
    EXPECT_NE(Manager::Instance(), nullptr);
    // A count of 1 shows a newly created manager, not the first one set up again.
    EXPECT_EQ(Manager::Instance()->setUps, 1);
}

TEST(SingletonAsset, FindsTheFirstLoadedAssetOfItsClass) {
    TypeRegistry::RegisterAsset<Constants>();
    test::TestWorld world;
    EXPECT_EQ(Constants::Instance(), nullptr);
    ContentLoader loader(world.engine());
    // Second is added before First, yet First is expected: the order follows the asset paths, a
    // before b, and not the order of adding.
    loader.AddText("assets/b/Second", R"({"type": "Constants", "value": 2})");
    loader.AddText("assets/a/First", R"({"type": "Constants", "value": 1})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();
    ASSERT_NE(Constants::Instance(), nullptr);
    EXPECT_EQ(Constants::Instance()->value, 1);
}

} // namespace
} // namespace ostrel

// The shipped unit templates as they are written: each enemy unit is its player unit in the enemy's
// colours, and every unit places the one health-bar template, whose references land in that unit.
#include <gtest/gtest.h>

#include <string>

#include "app/GameContent.h"
#include "battle/HealthBar.h"
#include "battle/UnitController.h"
#include "battle/UnitType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"
#include "support/TreeDump.h"

namespace ostrel {
namespace {

class UnitTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types must be registered before the content is loaded, because the templates are
        // built from them.
        RegisterGameTypes();
        ASSERT_EQ(world.LoadShippedContent(), "");
    }
    // Null both for an unknown path and for a resource that is not a game object; callers assert
    // on the result.
    GameObject* Template(const std::string& path) {
        return dynamic_cast<GameObject*>(world.engine().resources().Find(path));
    }
    test::TestWorld world;
};

TEST_F(UnitTemplatesTest, EachEnemyUnitIsItsPlayerUnitInTheEnemyColours) {
    const ResourceStore& store = world.engine().resources();
    for (int k = 0; k < 15; ++k) {
        const std::string kind(DescribeEnum(UnitType{}).NameOf(k));
        SCOPED_TRACE(kind);
        GameObject* player = Template("templates/units/" + kind + "_Player");
        GameObject* enemy = Template("templates/units/" + kind + "_Enemy");
        ASSERT_TRUE(player && enemy);
        // The player's tree with the enemy's name and its two colours is the enemy's tree.
        std::string expected = test::DumpTree(*player, &store).dump();
        // Renames every mention in the dumped text, names and references alike. The 7 is the
        // length of "_Player". The search restarts from the beginning each time and still ends,
        // since the replacement no longer contains what is searched for.
        for (size_t at; (at = expected.find(kind + "_Player")) != std::string::npos;)
            expected.replace(at, kind.size() + 7, kind + "_Enemy");
        nlohmann::json want = nlohmann::json::parse(expected);
        nlohmann::json got = test::DumpTree(*enemy, &store);
        // The colours are dropped from both trees, so whatever else differs makes the comparison
        // fail. The bar's coloured part is reached by position, second child and second component,
        // so reordering that template means changing the indices here.
        for (auto* tree : {&want, &got}) {
            for (auto& c : (*tree)["components"])
                if (c["type"] == "MeshRenderer") c["fields"].erase("color");
            for (auto& child : (*tree)["children"])
                if (child["name"] == "HealthBar")
                    child["children"][1]["components"][1]["fields"].erase("color");
        }
        EXPECT_EQ(got, want);
        // Compares the full trees again, because the erased colours could otherwise be equal
        // without anyone noticing.
        EXPECT_NE(test::DumpTree(*enemy, &store), test::DumpTree(*player, &store)) << "the colours differ";
    }
}

TEST_F(UnitTemplatesTest, EveryUnitsHealthBarShowsThatUnit) {
    const auto units = world.engine().resources().FindAll<UnitController>();
    // Fifteen kinds on two sides.
    ASSERT_EQ(units.size(), 30u);
    for (UnitController* unit : units) {
        SCOPED_TRACE(unit->GetName());
        HealthBar* bar = unit->GetComponentInChildren<HealthBar>(true);
        ASSERT_NE(bar, nullptr);
        // Units place the same bar template, so its reference has to point at the unit that
        // contains it and not at another one.
        EXPECT_EQ(bar->UnitController.Get(), unit);
        ASSERT_TRUE(bar->Foreground);
        EXPECT_EQ(bar->Foreground->transform(), unit->transform()->Find("HealthBar/Fill"));
    }
}

} // namespace
} // namespace ostrel

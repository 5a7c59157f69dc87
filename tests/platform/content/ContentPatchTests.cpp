// A content patch on the text of a template, a scene and an asset: where each override lands, and the
// faults reported at the patch's own place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/ContentPatch.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

// The cases below address this text by position: "Damage" is child 0 and the placed health bar is
// child 1, so reordering the children breaks their pointers. The placed child has no "name"; keys
// reach it by "HealthBar", the last part of its template path.
const json TEMPLATE = json::parse(R"({
  "name": "Unit",
  "components": [{"type": "UnitData", "KillMoney": 10, "Name": "Gloom"}],
  "children": [
    {"name": "Damage", "components": [{"type": "StatVariable", "Values": [10]}]},
    {"template": "templates/ui/HealthBar", "overrides": {"Fill:Image": {"color": "#FF0000"}}}
  ]
})");

// A key without a colon, such as "UnitData", means a component on the template's own root, while
// "Damage:StatVariable" picks the object first and then the component type. For a placed template
// the object name is stripped and the remainder kept: "HealthBar/Back:Image" is stored as
// "Back:Image", and "HealthBar:Canvas" as plain "Canvas".
TEST(ContentPatchTest, OverridesLandOnTheirComponentOrPlacedTemplate) {
    struct Case {
        const char* key;
        json fields;
        const char* pointer; // where the value lands in the patched text
        json expected;
    } cases[] = {
        {"UnitData", {{"KillMoney", 25}}, "/components/0/KillMoney", 25},
        {"Damage:StatVariable", {{"Values", {20}}}, "/children/0/components/0/Values", {20}},
        // Through a placed template: the rest of the key goes into its own overrides, beside theirs.
        {"HealthBar/Back:Image", {{"color", "#00FF00"}}, "/children/1/overrides/Back:Image/color", "#00FF00"},
        {"HealthBar/Fill:Image", {{"fillAmount", 0.5}}, "/children/1/overrides/Fill:Image/fillAmount", 0.5},
        {"HealthBar:Canvas", {{"sortingOrder", 2}}, "/children/1/overrides/Canvas/sortingOrder", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Apply edits the text in place, so each case needs its own copy; otherwise a value left
        // by an earlier key could hide a miss.
        json text = TEMPLATE;
        ContentErrors errors;
        ContentPatch::Apply(text, "templates/units/Gloom", json{{c.key, c.fields}}, "p.json", "", errors);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front().ToString();
        // at() throws when the path does not exist, so a value that landed elsewhere fails the
        // test instead of comparing with null.
        EXPECT_EQ(text.at(json::json_pointer(c.pointer)), c.expected);
    }
    json text = TEMPLATE;
    ContentErrors errors;
    ContentPatch::Apply(text, "templates/units/Gloom", json{{"UnitData", {{"KillMoney", 25}}}}, "p.json", "",
                        errors);
    EXPECT_EQ(text["components"][0]["Name"], "Gloom") << "fields not named keep their values";
    // A patch on the root's component must leave the overrides already held by the placed child
    // alone.
    EXPECT_EQ(text["children"][1]["overrides"]["Fill:Image"]["color"], "#FF0000");
}

TEST(ContentPatchTest, ScenesAndAssetsArePatchedByRootNameAndByType) {
    json scene =
        json::parse(R"({"objects": [{"name": "Spawner", "components": [{"type": "UnitSpawner"}]}]})");
    // An asset has no objects or components: its fields sit beside "type", so the key is the type
    // alone and the patch writes at the top level.
    json asset = json::parse(R"({"type": "ArmyRules", "FirstCost": 10, "CostStep": 30})");
    ContentErrors errors;
    ContentPatch::Apply(scene, "scenes/Main", json{{"Spawner:UnitSpawner", {{"TimesBought", 3}}}}, "p.json",
                        "", errors);
    ContentPatch::Apply(asset, "assets/rules/Army", json{{"ArmyRules", {{"CostStep", 20}}}}, "p.json", "",
                        errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(scene["objects"][0]["components"][0]["TimesBought"], 3);
    EXPECT_EQ(asset["CostStep"], 20);
    EXPECT_EQ(asset["FirstCost"], 10);
}

// The object is looked up before the component, which gives "Nope" and "Damage:UnitData" different
// messages.
TEST(ContentPatchTest, FaultsAreReportedAtThePatchesPlace) {
    struct Case {
        const char* path;
        json target;
        json overrides;
        const char* error;
    } cases[] = {
        {"templates/units/Gloom",
         TEMPLATE,
         {{"Nope:StatVariable", {{"Values", {1}}}}},
         "p.json: /0/overrides/Nope:StatVariable: no object \"Nope\" in \"templates/units/Gloom\""},
        {"templates/units/Gloom",
         TEMPLATE,
         {{"Damage:UnitData", {{"KillMoney", 1}}}},
         "p.json: /0/overrides/Damage:UnitData: no UnitData on \"Damage\" in \"templates/units/Gloom\""},
        {"templates/units/Gloom",
         TEMPLATE,
         {{"UnitData", 5}},
         "p.json: /0/overrides/UnitData: expected an object of fields"},
        {"assets/rules/Army",
         json{{"type", "ArmyRules"}},
         {{"BattleRules", {{"X", 1}}}},
         "p.json: /0/overrides/BattleRules: the asset's type is ArmyRules: name it alone in "
         "\"assets/rules/Army\""},
        {"scenes/Main",
         json{{"objects", json::array()}},
         {{"UnitSpawner", {{"X", 1}}}},
         "p.json: /0/overrides/UnitSpawner: a scene's key starts with one of its root objects' names in "
         "\"scenes/Main\""},
    };
    for (const Case& c : cases) {
        json text = c.target;
        ContentErrors errors;
        // "/0" is the patch's own place; the expected texts continue it with "/overrides/" and the
        // key.
        ContentPatch::Apply(text, c.path, c.overrides, "p.json", "/0", errors);
        // ASSERT rather than EXPECT, because front() on the next line needs an element.
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_EQ(errors.front().ToString(), c.error);
    }
}

} // namespace
} // namespace ostrel

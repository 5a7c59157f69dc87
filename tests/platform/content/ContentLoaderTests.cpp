/*
 * Feeds JSON texts and folders to the content loader and checks both what comes out and how faults
 * are reported. The small component, asset and struct types declared first exist so that the texts
 * have fields of many kinds to fill. Tests go through the fixture's Load, which returns the error
 * report: an empty string means success, and anything else is searched for the file, the JSON path
 * and the fault. Loaded objects land in the resource store of the test's world, so after a refused
 * load the tests look there to see that nothing was left behind. Types must be registered before
 * any text that names them is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/content/JsonFieldWriter.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "support/TreeDump.h"

namespace ostrel {
namespace {

// Content writes the name, not the number. Golem is 10 although it stands third, so reading a kind
// by its position in the list would fail the tests that load it.
OSTREL_ENUM(Kind, Infantry, Archer, Golem = 10)

struct Stat {
    int level = 0;
    float value = 0;
    // Visited once per list element, which is where paths such as /components/0/stats/0/level in
    // the reports come from.
    void Fields(FieldVisitor& v) {
        v("level", level);
        v("value", value);
    }
};

// A minimal asset: it lives in the store under its own path and is pointed at by components, never
// placed in a scene.
class Shape : public Asset {
public:
    std::vector<glm::vec3> offsets;
    void Fields(FieldVisitor& v) override { v("offsets", offsets); }
};

// A component with one field of each kind the loader has to handle: enum, number, text, colour,
// list of structs, the three sorts of reference, and values that may not be negative.
class Part : public Component {
public:
    Kind kind = Kind::Infantry;
    float speed = 1;
    std::string label;
    Color tint;
    std::vector<Stat> stats;
    Ref<Transform> hand;   // inside the same template: remapped by copies
    Ref<GameObject> other; // another template: kept by copies
    Ref<Shape> shape;      // an asset: kept by copies
    float radius = 1;
    int32_t level = 0;
    glm::vec3 size{1};
    // The same function serves reading and writing: the loader fills the fields through it, and a
    // JsonFieldWriter passed to it collects them. The strings are the JSON keys, so renaming one
    // breaks the texts and the expected error paths below.
    void Fields(FieldVisitor& v) override {
        v("kind", kind);
        // Visited without a sign check, so a large negative such as -3.4e38 loads, as long as it
        // fits a float.
        v("speed", speed);
        v("label", label);
        v("tint", tint);
        v("stats", stats);
        v("hand", hand);
        v("other", other);
        v("shape", shape);
        // Zero passes and -0.5 is refused. For the vector the rule holds per axis: [0, 1, 2]
        // loads, [1, -1, 1] does not.
        v.NonNegative("radius", radius);
        v.NonNegative("level", level);
        v.NonNegative("size", size);
    }
};

class ContentTest : public ::testing::Test {
protected:
    // The registered names are what content writes under "type" and in override keys. Transform is
    // registered too because some texts below name it.
    void SetUp() override {
        TypeRegistry::RegisterComponent<Part>();
        TypeRegistry::RegisterComponent<Transform>();
        TypeRegistry::RegisterAsset<Shape>();
    }
    // Loads texts by store path; returns the error report (empty on success).
    std::string Load(const std::vector<std::pair<std::string, std::string>>& files) {
        // The loader is new on each call but the store belongs to the world, so whatever one call
        // loads is still there for the next call in the same test. That is why the tables of
        // broken files reuse one path and check after each case that it is still empty.
        ContentLoader loader(world.engine());
        for (const auto& [path, text] : files)
            loader.AddText(path, text);
        // The result is ignored on purpose: the report says the same and also tells why.
        loader.Load();
        return loader.ErrorReport();
    }
    test::TestWorld world;
};

const char* kShape = R"({"type": "Shape", "offsets": [[0,0,0], [1,0,0]]})";
const char* kArrow = R"({"components": [{"type": "Part", "label": "arrow"}]})";
// Shows the two forms of reference: "#Body/Hand" is a path of child names inside this template,
// while "templates/Arrow" and "assets/Shape" are store paths of other files.
const char* kArcher = R"({
  "name": "Archer", "layer": 0, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [{"type": "Part", "kind": "Golem", "speed": 2.5, "tint": "#FF000080",
                  "stats": [{"level": 0, "value": 10}, {"level": 1, "value": 12}],
                  "hand": "#Body/Hand", "other": "templates/Arrow", "shape": "assets/Shape"}],
  "children": [{"name": "Body", "children": [{"name": "Hand", "position": [0, 1, 0]}]}]
})";

TEST_F(ContentTest, LoadsTemplatesAssetsAndTheirFields) {
    ASSERT_EQ(Load({{"assets/Shape", kShape}, {"templates/Arrow", kArrow}, {"templates/Archer", kArcher}}),
              "");
    // Asking for a component type at a template's path gives the component on that template's root
    // object.
    auto* part = Resources::Load<Part>("templates/Archer");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->kind, Kind::Golem);
    EXPECT_FLOAT_EQ(part->speed, 2.5f);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(part->tint.a, 128.0f / 255.0f);
    ASSERT_EQ(part->stats.size(), 2u);
    EXPECT_FLOAT_EQ(part->stats[1].value, 12);
    EXPECT_EQ(part->hand->GetName(), "Hand");
    EXPECT_EQ(part->other.Get(), Resources::Load<GameObject>("templates/Arrow"));
    EXPECT_EQ(part->shape->offsets.size(), 2u);
    EXPECT_NEAR(part->transform()->localEulerAngles().y, 90, 1e-3);
    // A single number in "scale" is spread over all three axes, so 2 becomes (2, 2, 2).
    EXPECT_EQ(part->transform()->localScale(), glm::vec3(2));
    EXPECT_TRUE(part->gameObject()->IsTemplate());
}

TEST_F(ContentTest, CopiesRemapInsideReferencesAndKeepOutsideOnes) {
    ASSERT_EQ(Load({{"assets/Shape", kShape}, {"templates/Arrow", kArrow}, {"templates/Archer", kArcher}}),
              "");
    auto* tmpl = Resources::Load<Part>("templates/Archer");
    // Instantiating a component copies its whole object with the children, and returns the
    // matching component of the copy.
    Part* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tmpl);
    EXPECT_EQ(copy->hand.Get(), copy->transform()->Find("Body/Hand")) << "points into the copy";
    EXPECT_NE(copy->hand.Get(), tmpl->hand.Get());
    EXPECT_EQ(copy->other.Get(), tmpl->other.Get()) << "another template is kept";
    EXPECT_EQ(copy->shape.Get(), tmpl->shape.Get()) << "an asset is kept";
    EXPECT_EQ(copy->stats.size(), 2u);
    EXPECT_EQ(copy->GetName(), "Archer(Clone)");
    EXPECT_FALSE(copy->gameObject()->IsTemplate());
}

TEST_F(ContentTest, FieldsWriteBackInTheFormTheyLoadFrom) {
    ASSERT_EQ(Load({{"assets/Shape", kShape}, {"templates/Arrow", kArrow}, {"templates/Archer", kArcher}}),
              "");
    auto* part = Resources::Load<Part>("templates/Archer");
    // The writer is given the store the content was loaded into; the paths expected for the asset
    // and the other template are keys of that store.
    JsonFieldWriter writer(&world.engine().resources());
    part->Fields(writer);
    const nlohmann::json& j = writer.result();
    EXPECT_EQ(j["kind"], "Golem");
    EXPECT_EQ(j["shape"], "assets/Shape");
    EXPECT_EQ(j["other"], "templates/Arrow");
    // An inside reference is written with the object's name alone, so the "#Body/Hand" of the text
    // comes out as "#Hand".
    EXPECT_EQ(j["hand"], "#Hand");
    EXPECT_EQ(j["stats"][1]["value"], 12.0);
}

// Each case is one broken file; the report must name the file, the place and the fault.
TEST_F(ContentTest, StrictErrorsNameFilePointerAndFault) {
    // The expected text is only a part of the report. Some cases start with the file name, the
    // others with the JSON path. The store path "templates/Bad" is reported as
    // "templates/Bad.json".
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"components": [{"type": "Part", "sped": 1}]})",
         "templates/Bad.json: /components/0/sped: unknown field \"sped\""},
        {R"({"components": [{"type": "Part", "speed": "fast"}]})",
         "templates/Bad.json: /components/0/speed: expected a number, found a text"},
        {R"({"components": [{"type": "Part", "kind": "Dragon"}]})",
         "/components/0/kind: \"Dragon\" is not a Kind"},
        {R"({"components": [{"type": "Part", "other": "templates/Nowhere"}]})",
         "/components/0/other: dangling reference \"templates/Nowhere\""},
        {R"({"components": [{"type": "Part", "hand": "#Missing"}]})",
         "/components/0/hand: dangling reference \"#Missing\": no object at \"Missing\""},
        {R"({"components": [{"type": "Part", "stats": [{"level": 1.5}]}]})",
         "/components/0/stats/0/level: expected an integer"},
        {R"({"components": [{"type": "Nope"}]})", "/components/0/type: unknown component type \"Nope\""},
        {R"({"children": [{"name": "A"}, {"name": "A"}]})",
         "/children/1/name: duplicate name \"A\" among siblings"},
        {R"({"colour": 1})", "templates/Bad.json: /colour: unknown field \"colour\""},
        {"{\"components\": [\n  {\"type\": \"Part\",}\n]}", "templates/Bad.json: /: invalid JSON at line 2"},
        {R"({"layer": "Nowhere"})", "/layer: unknown layer \"Nowhere\""},
    };
    for (const Case& c : cases) {
        std::string report = Load({{"templates/Bad", c.text}});
        EXPECT_NE(report.find(c.expected), std::string::npos)
            << "got: " << report << "\nwanted: " << c.expected;
        EXPECT_EQ(world.engine().resources().Find("templates/Bad"), nullptr) << "nothing half-loaded";
    }
}

// Wraps the inner text in the given number of opening and closing pieces: "[", "]", 2 and "1" give
// "[[1]]". The depths of 3000 and 5000 used below lie far beyond the limit of 100 levels.
std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Content that once crashed the loader, or passed although the game cannot use it: each is refused
// at its place and nothing loads.
TEST_F(ContentTest, RefusesWhatWouldCrashOrPassBadContent) {
    // The number cases sit at different limits. 1e999 overflows even a double, so the JSON parser
    // refuses it; 1e39 fits a double but not a float, whose largest value is about 3.4e38. The
    // layer 4294967302 is 2^32 + 6 and would turn into the valid layer 6 if it were cut to 32
    // bits.
    struct Case {
        // Owns its text, because the nested cases are built at run time and a plain pointer to
        // them would dangle once the table is filled.
        std::string text;
        const char* expected;
        // Templates are the usual case; the last entry sets its own path to send the deep nesting
        // through an asset.
        const char* path = "templates/Bad";
    } cases[] = {
        {R"({"components": [{"type": "Transform"}, {"type": "Transform"}]})",
         "templates/Bad.json: /components/1/type: a second transform (Transform) on one object"},
        {R"({"components": [{"type": "Part", "speed": 1e999}]})",
         "templates/Bad.json: /components/0/speed: invalid JSON at line 1, column 47: number overflow "
         "parsing '1e999'"},
        {R"({"components": [{"type": "Part", "speed": 1e39}]})",
         "/components/0/speed: expected a number within the range of a float, found a number"},
        {R"({"position": [0, 1e39, 0]})", "templates/Bad.json: /position: expected a list of 3 numbers"},
        {R"({"layer": 4294967302})", "templates/Bad.json: /layer: unknown layer 4294967302"},
        {R"({"layer": -1})", "templates/Bad.json: /layer: unknown layer -1"},
        {R"({"name": "A", "components": [{"type": "Part", "speed": 1, "speed": "fast"}]})",
         "templates/Bad.json: /components/0/speed: the key \"speed\" appears twice in one object"},
        {R"({"components": [{"type": "Part", "radius": -0.5}]})",
         "/components/0/radius: must not be negative, found -0.5"},
        {R"({"components": [{"type": "Part", "level": -1}]})",
         "/components/0/level: must not be negative, found -1"},
        {R"({"components": [{"type": "Part", "size": [1, -1, 1]}]})",
         "/components/0/size: must not be negative, found [1,-1,1]"},
        {R"({"components": [{"type": "Part", "stats": [{"level": 1e300}]}]})",
         "/stats/0/level: expected an integer in the 32-bit range"},
        {"{\"layer\": " + Nested("[", "]", 5000, "1") + "}", "templates/Bad.json: /layer/0/0/0"},
        {"{\"layer\": " + Nested("[", "]", 5000, "1") + "}", "values nested deeper than 100 levels"},
        {Nested("{\"children\": [", "]}", 3000, "{}"), "templates/Bad.json: /children/0/children/0"},
        {"{\"type\": " + Nested("{\"a\": ", "}", 5000, "1") + "}", "assets/Bad.json: /type/a/a/a",
         "assets/Bad"},
    };
    for (const Case& c : cases) {
        std::string report = Load({{c.path, c.text}});
        // The search covers the whole report; only the failure message is cut to 500 characters,
        // as the path of a deeply nested value is long.
        EXPECT_NE(report.find(c.expected), std::string::npos)
            << "got: " << report.substr(0, 500) << "\nwanted: " << c.expected;
        EXPECT_EQ(world.engine().resources().Find(c.path), nullptr) << "nothing half-loaded";
    }
    // Every value the shipped content uses stays accepted: a flattened axis or an element scaled to
    // nothing (it pops in), zero sizes, layer 31.
    EXPECT_EQ(
        Load({{"templates/Good",
               R"({"layer": 31, "scale": [1, 0, 1], "children": [{"name": "Pop", "scale": 0}], "components": [
                        {"type": "Part", "radius": 0, "size": [0, 1, 2], "speed": -3.4e38}]})"}}),
        "");
}

TEST_F(ContentTest, AFileWithASyntaxErrorIsReportedOnceNotByEveryReferenceToIt) {
    // The broken file is used in two ways, by a component's reference and by a scene that places
    // it. Neither may add a line of its own, since the template is there and merely failed to
    // parse.
    std::string report =
        Load({{"templates/Arrow", R"({"components": [{"type": "Part",}]})"},
              {"templates/Archer", R"({"components": [{"type": "Part", "other": "templates/Arrow"}]})"},
              {"scenes/Main", R"({"objects": [{"template": "templates/Arrow"}]})"}});
    // Each fault ends with a line break, so counting them counts the faults.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_NE(report.find("templates/Arrow.json: /: invalid JSON at line 1"), std::string::npos) << report;
}

// Runs the loader on real files, for the faults that texts handed over in memory cannot have.
class ContentFolderTest : public ContentTest {
protected:
    // Creates the missing parent folders first, since opening a stream does not. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    // Loading is skipped when collecting the files already failed; the report is returned either
    // way, so reading errors reach the test.
    std::string LoadFolder() {
        ContentLoader loader(world.engine());
        if (loader.AddDirectory(root)) loader.Load();
        return loader.ErrorReport();
    }
    // Can be built from the world because the base class and its members are constructed before
    // this one.
    std::filesystem::path root = world.dataDir() / "content";
};

TEST_F(ContentFolderTest, WhatCannotBeReadIsAnErrorAtItsPath) {
    Write("project.json", "{}");
    Write("templates/Arrow.json", kArrow);
    // The target is relative to the link's own folder, so the link points at itself and can never
    // be opened. The check below stops before the system's reason, which is left open.
    std::filesystem::create_symlink("Loop.json", root / "templates" / "Loop.json");
    std::string report = LoadFolder();
    EXPECT_NE(report.find((root / "templates" / "Loop.json").string() + ": /: could not be read: "),
              std::string::npos)
        << report;
    // The readable file stays out too: one unreadable file stops the whole load.
    EXPECT_EQ(world.engine().resources().Find("templates/Arrow"), nullptr);

    ContentLoader loader(world.engine());
    // Given a folder in place of a file, the loader answers at once with false and a report,
    // without any call to Load.
    EXPECT_FALSE(loader.AddFile(root / "templates", "templates/Folder"));
    EXPECT_EQ(loader.ErrorReport(),
              (root / "templates").string() + ": /: could not be read: is a folder, not a file\n");
}

TEST_F(ContentFolderTest, AnUnreadableFolderIsAnError) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    Write("project.json", "{}");
    Write("templates/units/Arrow.json", kArrow);
    std::filesystem::permissions(root / "templates" / "units", std::filesystem::perms::none);
    std::string report = LoadFolder();
    // Put back before the check, so that the folder can be listed and emptied again whether or not
    // the test passes. The report was taken while access was still denied.
    std::filesystem::permissions(root / "templates" / "units", std::filesystem::perms::owner_all);
    EXPECT_NE(
        report.find((root / "templates" / "units").string() + ": /: could not be read: Permission denied"),
        std::string::npos)
        << report;
}

// A bar template placed in a unit template with overrides, and a variant of that unit, load exactly
// as the same objects written out in full.
const char* kBar = R"({"name": "Bar", "components": [{"type": "Part", "hand": "#Fill", "label": "bar"}],
    "children": [{"name": "Fill", "components": [{"type": "Part", "speed": 2, "tint": "#00FF00"}]}]})";
// An override key names a component on the placed root ("Part") or on an object below it
// ("Fill:Part"). The bare "#" means the root of the file that writes it, here the unit and not the
// bar.
const char* kUnit =
    R"({"name": "Unit", "components": [{"type": "Part", "kind": "Archer", "hand": "#Bar/Fill"}],
    "children": [{"template": "templates/Bar", "position": [0, 2, 0],
                  "overrides": {"Part": {"other": "#"}, "Fill:Part": {"speed": 3}}}]})";
// Paths here start at the unit, so the bar's "#Fill" has to be spelled "#Bar/Fill". Overridden
// fields hold their final value (speed 3, not 2), and fields without an override keep the bar's
// (the label and the tint).
const char* kUnitInFull =
    R"({"name": "Unit", "components": [{"type": "Part", "kind": "Archer", "hand": "#Bar/Fill"}],
    "children": [{"name": "Bar", "position": [0, 2, 0],
                  "components": [{"type": "Part", "hand": "#Bar/Fill", "label": "bar", "other": "#"}],
                  "children": [{"name": "Fill", "components": [{"type": "Part", "speed": 3, "tint": "#00FF00"}]}]}]})";

TEST_F(ContentTest, TemplatesPlacedInTemplatesLoadAsIfWrittenOutInFull) {
    ASSERT_EQ(Load({{"templates/Bar", kBar},
                    {"templates/Unit", kUnit},
                    {"templates/Enemy", R"({"template": "templates/Unit", "name": "Enemy",
                        "overrides": {"Part": {"kind": "Golem"}, "Bar/Fill:Part": {"tint": "#FF0000"}}})"},
                    {"templates/UnitInFull", kUnitInFull}}),
              "");
    const ResourceStore& store = world.engine().resources();
    auto* unit = dynamic_cast<GameObject*>(store.Find("templates/Unit"));
    auto* full = dynamic_cast<GameObject*>(store.Find("templates/UnitInFull"));
    auto* enemy = dynamic_cast<GameObject*>(store.Find("templates/Enemy"));
    // Find gives a base pointer, and a failed lookup or cast leaves null, so all three are checked
    // before they are dereferenced.
    ASSERT_TRUE(unit && full && enemy);
    nlohmann::json inFull = test::DumpTree(*full, &store);
    // The bar's reference to its root is dumped as a store path, which differs between the two
    // files by design, so it is aligned before comparing. The Part has index 1 in the dump
    // although it is the only component the text lists.
    inFull["children"][0]["components"][1]["fields"]["other"] = "templates/Unit"; // its own root, by path
    EXPECT_EQ(test::DumpTree(*unit, &store), inFull);
    // The bar's own "#" paths start at the bar, the overrides' at the unit.
    Part* bar = unit->transform()->Find("Bar")->GetComponent<Part>();
    EXPECT_EQ(bar->hand.Get(), unit->transform()->Find("Bar/Fill"));
    EXPECT_EQ(bar->other.Get(), unit);
    EXPECT_EQ(dynamic_cast<GameObject*>(store.Find("templates/Bar"))->GetComponent<Part>()->other.Get(),
              nullptr)
        << "the bar template itself is untouched";

    // Starts from the unit's dump and changes just what the variant should change, so any other
    // difference fails. The speed of 3 set by the unit's own override must therefore survive in
    // the variant.
    nlohmann::json expected = test::DumpTree(*unit, &store);
    expected["name"] = "Enemy";
    expected["components"][1]["fields"]["kind"] = "Golem";
    expected["children"][0]["components"][1]["fields"]["other"] = "templates/Enemy";
    // Six hex digits leave out the alpha, which is then 1: "#FF0000" is (1, 0, 0, 1).
    expected["children"][0]["children"][0]["components"][1]["fields"]["tint"] = {1, 0, 0, 1};
    EXPECT_EQ(test::DumpTree(*enemy, &store), expected);
    Part* enemyBar = enemy->transform()->Find("Bar")->GetComponent<Part>();
    EXPECT_EQ(enemyBar->other.Get(), enemy) << "the variant's references are its own";
    EXPECT_EQ(enemyBar->hand.Get(), enemy->transform()->Find("Bar/Fill"));
}

TEST_F(ContentTest, PlacedTemplatesAndTheirOverridesAreCheckedAtTheirPlace) {
    // Each text is loaded as the unit, next to a valid bar and a third template that places the
    // unit. The last two cases are cycles: the unit placing itself directly, and the unit and the
    // third template placing each other, reported at the step that closes the circle.
    struct Case {
        std::string unit;
        const char* expected;
    } cases[] = {
        {R"({"children": [{"template": "templates/Nowhere"}]})",
         "templates/Unit.json: /children/0/template: no template \"templates/Nowhere\""},
        {R"({"children": [{"template": "templates/Bar", "components": []}]})",
         "templates/Unit.json: /children/0/components: unknown field \"components\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Part": {"sped": 1}}}]})",
         "templates/Unit.json: /children/0/overrides/Part/sped: unknown field \"sped\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Fill:Part": {"speed": "fast"}}}]})",
         "templates/Unit.json: /children/0/overrides/Fill:Part/speed: expected a number, found a text"},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Fill:Part": {"hand": "#Nope"}}}]})",
         "/children/0/overrides/Fill:Part/hand: dangling reference \"#Nope\": no object at \"Nope\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Stem:Part": {}}}]})",
         "templates/Unit.json: /children/0/overrides/Stem:Part: no object at \"Stem\" in \"templates/Bar\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Transform": {}, "Fill:Shape": {}}}]})",
         "templates/Unit.json: /children/0/overrides/Fill:Shape: no Shape on \"Fill\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Part": {"enabled": false}}}]})",
         "templates/Unit.json: /children/0/overrides/Part/enabled: unknown field \"enabled\""},
        {R"({"children": [{"template": "templates/Bar", "overrides": {"Part": 1}}]})",
         "templates/Unit.json: /children/0/overrides/Part: expected an object of fields"},
        {R"({"children": [{"template": "templates/Unit"}]})",
         "templates/Unit.json: /children/0/template: \"templates/Unit\" places itself"},
        {R"({"template": "templates/Loop"})",
         "templates/Loop.json: /template: \"templates/Unit\" places itself"},
    };
    for (const Case& c : cases) {
        std::string report = Load({{"templates/Bar", kBar},
                                   {"templates/Unit", c.unit},
                                   {"templates/Loop", R"({"template": "templates/Unit"})"}});
        // Faults in an override are expected at the override's own path in the unit, not in the
        // bar that declares the field. The empty "Transform" entry in one case is accepted; only
        // the key beside it is at fault.
        EXPECT_NE(report.find(c.expected), std::string::npos)
            << "got: " << report << "\nwanted: " << c.expected;
        EXPECT_EQ(world.engine().resources().Find("templates/Unit"), nullptr) << "nothing half-loaded";
    }
    // A fault of the placed template is said once, at its own place, however often it is placed.
    std::string report = Load({{"templates/Bar", R"({"components": [{"type": "Part", "sped": 1}]})"},
                               {"templates/Unit", R"({"children": [{"template": "templates/Bar", "name": "A"},
                                                                   {"template": "templates/Bar", "name": "B"}]})"}});
    // Compares the whole report, unlike the loop above, so a second line for the second placement
    // would fail.
    EXPECT_EQ(report, "templates/Bar.json: /components/0/sped: unknown field \"sped\"\n");
}

TEST_F(ContentTest, ABadFileLeavesEverythingElseUnloaded) {
    std::string report = Load({{"templates/Arrow", kArrow}, {"templates/Bad", R"({"components": 3})"}});
    EXPECT_NE(report.find("templates/Bad.json: /components: expected a list"), std::string::npos) << report;
    // The arrow is valid and was given first, yet it must not be in the store: a load takes in
    // everything or nothing.
    EXPECT_EQ(world.engine().resources().Find("templates/Arrow"), nullptr);
}

TEST_F(ContentTest, ScenesPlaceTemplatesAndRunCreationBeforeEnable) {
    // The holder refers to "#Shot", which comes after it in the list, so references can only be
    // resolved once all the objects of the scene exist.
    ASSERT_EQ(Load({{"templates/Arrow", kArrow}, {"scenes/Main", R"({"objects": [
                        {"name": "Holder", "components": [{"type": "Part", "other": "#Shot"}]},
                        {"template": "templates/Arrow", "name": "Shot", "position": [0, 0, 5]}]})"}}),
              "");
    ASSERT_TRUE(world.engine().LoadSceneNow("Main"));
    // The placed arrow carries a Part as well, so this counts on the search returning the one on
    // the holder, which comes first in the scene.
    Part* holder = world.engine().FindObjectOfType<Part>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->other);
    EXPECT_EQ(holder->other->GetName(), "Shot");
    EXPECT_FALSE(holder->other->IsTemplate()) << "points at the scene's copy, not the template";
    EXPECT_EQ(holder->other->transform()->position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(world.engine().activeScene().name(), "Main");
    // An unknown scene is no crash: the call returns false and logs the name it was given.
    EXPECT_FALSE(world.engine().LoadSceneNow("Missing"));
    EXPECT_TRUE(world.Logged("Scene not found: Missing"));
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentLoader.h"
#include "platform/content/JsonFieldWriter.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

OSTREL_ENUM(Kind, Infantry, Archer, Golem = 10)

struct Stat {
    int level = 0;
    float value = 0;
    void Fields(FieldVisitor& v) {
        v("level", level);
        v("value", value);
    }
};

class Shape : public Asset {
public:
    std::vector<glm::vec3> offsets;
    void Fields(FieldVisitor& v) override { v("offsets", offsets); }
};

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
    void Fields(FieldVisitor& v) override {
        v("kind", kind);
        v("speed", speed);
        v("label", label);
        v("tint", tint);
        v("stats", stats);
        v("hand", hand);
        v("other", other);
        v("shape", shape);
    }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::RegisterComponent<Part>();
        TypeRegistry::RegisterAsset<Shape>();
    }
    // Loads texts by store path; returns the error report (empty on success).
    std::string Load(const std::vector<std::pair<std::string, std::string>>& files) {
        ContentLoader loader(world.engine());
        for (const auto& [path, text] : files)
            loader.AddText(path, text);
        loader.Load();
        return loader.ErrorReport();
    }
    test::TestWorld world;
};

const char* kShape = R"({"type": "Shape", "offsets": [[0,0,0], [1,0,0]]})";
const char* kArrow = R"({"components": [{"type": "Part", "label": "arrow"}]})";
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
    auto* part = Resources::Load<Part>("templates/Archer");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->kind, Kind::Golem);
    EXPECT_FLOAT_EQ(part->speed, 2.5f);
    EXPECT_FLOAT_EQ(part->tint.a, 128.0f / 255.0f);
    ASSERT_EQ(part->stats.size(), 2u);
    EXPECT_FLOAT_EQ(part->stats[1].value, 12);
    EXPECT_EQ(part->hand->GetName(), "Hand");
    EXPECT_EQ(part->other.Get(), Resources::Load<GameObject>("templates/Arrow"));
    EXPECT_EQ(part->shape->offsets.size(), 2u);
    EXPECT_NEAR(part->transform()->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(part->transform()->localScale(), glm::vec3(2));
    EXPECT_TRUE(part->gameObject()->IsTemplate());
}

TEST_F(ContentTest, CopiesRemapInsideReferencesAndKeepOutsideOnes) {
    ASSERT_EQ(Load({{"assets/Shape", kShape}, {"templates/Arrow", kArrow}, {"templates/Archer", kArcher}}),
              "");
    auto* tmpl = Resources::Load<Part>("templates/Archer");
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
    JsonFieldWriter writer(&world.engine().resources());
    part->Fields(writer);
    const nlohmann::json& j = writer.result();
    EXPECT_EQ(j["kind"], "Golem");
    EXPECT_EQ(j["shape"], "assets/Shape");
    EXPECT_EQ(j["other"], "templates/Arrow");
    EXPECT_EQ(j["hand"], "#Hand");
    EXPECT_EQ(j["stats"][1]["value"], 12.0);
}

// Each case is one broken file; the report must name the file, the place and the fault.
TEST_F(ContentTest, StrictErrorsNameFilePointerAndFault) {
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

TEST_F(ContentTest, ABadFileLeavesEverythingElseUnloaded) {
    std::string report = Load({{"templates/Arrow", kArrow}, {"templates/Bad", R"({"components": 3})"}});
    EXPECT_NE(report.find("templates/Bad.json: /components: expected a list"), std::string::npos) << report;
    EXPECT_EQ(world.engine().resources().Find("templates/Arrow"), nullptr);
}

TEST_F(ContentTest, ScenesPlaceTemplatesAndRunCreationBeforeEnable) {
    ASSERT_EQ(Load({{"templates/Arrow", kArrow}, {"scenes/Main", R"({"objects": [
                        {"name": "Holder", "components": [{"type": "Part", "other": "#Shot"}]},
                        {"template": "templates/Arrow", "name": "Shot", "position": [0, 0, 5]}]})"}}),
              "");
    ASSERT_TRUE(world.engine().LoadSceneNow("Main"));
    Part* holder = world.engine().FindObjectOfType<Part>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->other);
    EXPECT_EQ(holder->other->GetName(), "Shot");
    EXPECT_FALSE(holder->other->IsTemplate()) << "points at the scene's copy, not the template";
    EXPECT_EQ(holder->other->transform()->position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(world.engine().activeScene().name(), "Main");
    EXPECT_FALSE(world.engine().LoadSceneNow("Missing"));
    EXPECT_TRUE(world.Logged("Scene not found: Missing"));
}

} // namespace
} // namespace ostrel

/*
 * Checks how JSON text becomes a Model, and what is reported when it can't. The first two tests
 * parse JSON inline and hand it to a ModelReader, palette first, because the reader keeps the
 * named colours that later models refer to and collects its errors. The last test goes through
 * real files and ModelCatalog instead, where success is an empty report and models are looked up
 * by their path within the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/TempFolder.h"
#include "platform/render/ModelCatalog.h"
#include "platform/render/ModelReader.h"

namespace ostrel {
namespace {

using json = nlohmann::json;

TEST(ModelReader, APartReadsEveryFieldAndDefaultsTheRest) {
    ModelReader reader;
    // Must come before ReadModel: the first part names its colour "WOOD", which is looked up in
    // this palette.
    ASSERT_TRUE(reader.ReadPalette(json::parse(R"({"WOOD": [0.5, 0.25, 0.125]})"), "palette.json"));
    std::optional<Model> model = reader.ReadModel(json::parse(R"({"floats": true, "parts": [
        {"primitive": "cone", "offset": [1, 2, 3], "size": [0.5, 1, 0.5], "rotation": [90, 0, 0],
         "colour": "WOOD", "tint": 0.25, "lit": false, "pose": "ArmR", "pivot": [0.3, 1.2, 0]},
        {"primitive": "cube", "offset": [0, 0, 0], "size": [1, 1, 1], "colour": [1, 0, 0, 0.5]}]})"),
                                                  "unit/Stick", "unit/Stick.json");
    // Stops here on a refused model, since the lines below dereference the optional; the reader's
    // errors show why it was refused.
    ASSERT_TRUE(model) << ::testing::PrintToString(reader.errors());
    // The name comes from the second argument; the JSON itself holds none.
    EXPECT_EQ(model->name, "unit/Stick");
    EXPECT_TRUE(model->floats);
    ASSERT_EQ(model->parts.size(), 2u);
    const ModelPart& a = model->parts[0];
    EXPECT_EQ(a.shape, Primitive::Cone);
    EXPECT_EQ(a.position, glm::vec3(1, 2, 3));
    EXPECT_EQ(a.scale, glm::vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(a.rotation, glm::vec3(90, 0, 0));
    // The palette entry has three channels, so alpha is filled in as 1; the second part's
    // four-number colour keeps its own 0.5.
    EXPECT_EQ(a.color, (Color{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_FLOAT_EQ(a.tint, 0.25f);
    EXPECT_FALSE(a.lit);
    EXPECT_EQ(a.role, PartRole::ArmR);
    EXPECT_EQ(a.pivot, glm::vec3(0.3f, 1.2f, 0));
    const ModelPart& b = model->parts[1];
    EXPECT_EQ(b.color, (Color{1, 0, 0, 0.5f}));
    // From here on, the values are defaults: the second part gives no tint, lit, pose or rotation.
    EXPECT_EQ(b.tint, 0);
    EXPECT_TRUE(b.lit);
    EXPECT_EQ(b.role, PartRole::Fixed);
    EXPECT_EQ(b.rotation, glm::vec3(0));
}

// Each wrong model is refused with its place.
TEST(ModelReader, WrongFieldsAreRefusedWithTheirPlace) {
    // The inside of a valid part without its braces, so a case can add one wrong field after it
    // and have nothing else to be refused for.
    const std::string part =
        R"("primitive": "cube", "offset": [0, 0, 0], "size": [1, 1, 1], "colour": "WOOD")";
    struct Case {
        std::string text, error;
    };
    // The place is a path into the JSON with indexes from 0: /parts/0/size/1 is the second number
    // of the first part's size. 1e39 parses as a double but is beyond a float's largest value,
    // about 3.4e38, hence "out of range".
    for (
        const Case& c : std::vector<Case>{
            {R"([])", "m.json: /: expected an object with \"parts\""},
            {R"({"parts": []})", "m.json: /parts: expected a list of at least one part"},
            {R"({"parts": [{}]})", "m.json: /parts/0: missing \"primitive\""},
            {R"({"parts": [{)" + part + R"(, "glow": 1}]})", "m.json: /parts/0/glow: unknown field"},
            {R"({"legs": 4, "parts": [{)" + part + "}]}", "m.json: /legs: unknown field"},
            {R"({"floats": 1, "parts": [{)" + part + "}]}", "m.json: /floats: expected true or false"},
            {R"({"parts": [{"primitive": "blob", "offset": [0, 0, 0], "size": [1, 1, 1], "colour": "WOOD"}]})",
             "m.json: /parts/0/primitive: expected one of cube, sphere, cylinder, cone, plane, torus, "
             "diamond"},
            {R"({"parts": [{"primitive": "cube", "offset": [0, 0], "size": [1, 1, 1], "colour": "WOOD"}]})",
             "m.json: /parts/0/offset: expected an array of three numbers"},
            {R"({"parts": [{"primitive": "cube", "offset": [0, 0, 0], "size": [1, 0, 1], "colour": "WOOD"}]})",
             "m.json: /parts/0/size/1: a size must be above 0"},
            {R"({"parts": [{"primitive": "cube", "offset": [0, 1e39, 0], "size": [1, 1, 1], "colour": "WOOD"}]})",
             "m.json: /parts/0/offset/1: the number is out of range"},
            {R"({"parts": [{"primitive": "cube", "offset": [0, 0, 0], "size": [1, 1, 1], "colour": "ROSE"}]})",
             "m.json: /parts/0/colour: no colour \"ROSE\" in the palette"},
            {R"({"parts": [{"primitive": "cube", "offset": [0, 0, 0], "size": [1, 1, 1], "colour": [2, 0, 0]}]})",
             "m.json: /parts/0/colour/0: a colour channel runs from 0 to 1"},
            {R"({"parts": [{)" + part + R"(, "tint": 1.5}]})",
             "m.json: /parts/0/tint: the tint runs from 0 to 1"},
            {R"({"parts": [{)" + part + R"(, "pose": "Tail"}]})",
             "m.json: /parts/0/pose: expected one of Fixed, Torso, Head, ArmR, ArmL, LegL, LegR, WingL, "
             "WingR"},
        }) {
        // A new reader for each case, so errors from an earlier one can't show up in the
        // comparison below.
        ModelReader reader;
        reader.ReadPalette(json::parse(R"({"WOOD": [0.5, 0.25, 0.125]})"), "palette.json");
        EXPECT_FALSE(reader.ReadModel(json::parse(c.text), "m", "m.json")) << c.text;
        // Compares the whole list, so a second, follow-on error fails the case too.
        EXPECT_EQ(reader.errors(), std::vector<std::string>{c.error}) << c.text;
    }
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the folder is loaded.
    std::ofstream(file) << text;
}

// A folder is read whole or not at all: one bad file keeps every model of it out of the catalogue.
TEST(ModelReader, AFolderLoadsWholeOrNotAtAll) {
    TempFolder folder("ostrel-models-");
    Write(folder / "palette.json", R"({"WOOD": [0.5, 0.25, 0.125]})");
    Write(
        folder / "prop/Log.json",
        R"({"parts": [{"primitive": "cylinder", "offset": [0, 0, 0], "size": [0.2, 1, 0.2], "colour": "WOOD"}]})");
    // The text stops after 11 characters, which is why the report below points at column 12.
    Write(folder / "prop/Broken.json", R"({"parts": [)");
    const std::string report = ModelCatalog::LoadFolder(folder.path());
    EXPECT_EQ(report,
              (folder / "prop/Broken.json").string() +
                  ": /: invalid JSON at line 1, column 12: syntax error while parsing value - unexpected end "
                  "of input; expected '[', '{', or a literal\n");
    // Log.json is valid by itself; it is absent only because of its broken neighbour.
    EXPECT_EQ(ModelCatalog::Find("prop/Log"), nullptr);

    std::filesystem::remove(folder / "prop/Broken.json");
    ASSERT_EQ(ModelCatalog::LoadFolder(folder.path()), "");
    const Model* log = ModelCatalog::Find("prop/Log");
    ASSERT_NE(log, nullptr);
    // The height follows from the part's size of 1 along y.
    EXPECT_FLOAT_EQ(log->size().y, 1) << "prepared on the way in";
    EXPECT_EQ(ModelCatalog::LoadFolder(folder / "none"), "") << "a folder without models holds none";
}

} // namespace
} // namespace ostrel

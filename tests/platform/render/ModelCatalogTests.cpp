/*
 * Loads the shipped models into the catalogue once, before any test runs, then looks them up by
 * name and checks what the game relies on: ground contact, side colour, relative height, distinct
 * outlines and the direction of shots. The measurements come from data the catalogue prepares for
 * a model, namely one matrix per part and the overall bounds. The catalogue is reached through
 * static functions, so its contents are shared by the tests and do not belong to one of them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Model.h"
#include "platform/render/ModelCatalog.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

// The shipped figures, read once for the whole binary as the game reads them at start.
class ShippedModels : public ::testing::Environment {
public:
    // LoadFolder reports errors as text, with an empty string for success. A fatal failure in a
    // global environment makes GoogleTest skip the tests, so a broken content file shows up here
    // once and not as a null model in each test.
    void SetUp() override { ASSERT_EQ(ModelCatalog::LoadFolder(test::ContentDir() / "models"), ""); }
};
::testing::Environment* const g_shippedModels = ::testing::AddGlobalTestEnvironment(new ShippedModels);

// Each name is appended to "unit/" for the lookup. A kind left out of this list gets no ground,
// tint or outline check.
const std::vector<std::string> UNIT_KINDS = {
    "Infantry",  "Archer",       "Bomber", "Guard", "FireMage",   "IceMage",   "PriestMage", "EarthGolem",
    "DogBowwow", "SkeletonMage", "Ghost",  "Gloom", "VampireBat", "Toadstool", "Phantom"};

// A coarse front view of a model: which cells of a 24 × 24 grid over a 2.4 m × 3.6 m window its
// parts' boxes cover, seen along +Z. Enough to tell two outlines apart.
std::set<int> FrontSilhouette(const Model& model) {
    constexpr int N = 24;
    std::set<int> cells;
    for (size_t i = 0; i < model.parts.size(); ++i) {
        // The bounds start inside out, so the first corner sets both of them.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the corner number pick the signs of x, y and z: corner 5 (binary
            // 101) gives (0.5, -0.5, 0.5).
            glm::vec3 c((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                        (corner & 4) ? 0.5f : -0.5f);
            // All eight corners are needed because a rotated part can have its extreme at any of
            // them. The result is the upright box around the part, so a sphere covers as many
            // cells as a cube of its size.
            glm::vec3 p(model.partMatrices[i] * glm::vec4(c, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        for (int gx = 0; gx < N; ++gx)
            for (int gy = 0; gy < N; ++gy) {
                // Cells are tested at their centres: column 0 lies at x = -1.15, column 23 at
                // 1.15, and row 0 at y = 0.075. A part that slips between two centres covers
                // nothing.
                float x = -1.2f + 2.4f * (gx + 0.5f) / N, y = 3.6f * (gy + 0.5f) / N;
                // Row and column fold into one number, so column 3 of row 2 is 2 * 24 + 3 = 51.
                if (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y) cells.insert(gy * N + gx);
            }
    }
    return cells;
}

TEST(ModelCatalog, EveryUnitKindHasAModelStandingOnTheGround) {
    for (const std::string& kind : UNIT_KINDS) {
        SCOPED_TRACE(kind);
        const Model* model = ModelCatalog::Find("unit/" + kind);
        ASSERT_NE(model, nullptr);
        // FrontSilhouette indexes the matrices by part number, so the two lists must be equally
        // long.
        EXPECT_EQ(model->partMatrices.size(), model->parts.size());
        EXPECT_GT(model->size().y, 0.5f);
        if (!model->floats) {
            EXPECT_NEAR(model->boundsMin.y, 0, 0.05f) << "walkers stand on their feet";
        }
        bool tinted = false;
        for (const ModelPart& part : model->parts)
            tinted = tinted || part.tint >= 0.3f;
        EXPECT_TRUE(tinted) << "the side's colour must show on every unit";
    }
}

TEST(ModelCatalog, NamesMatchInAnyCaseAndPrimitivesAreModels) {
    // Comparing pointers shows that both spellings reach the same entry, not two equal copies.
    EXPECT_EQ(ModelCatalog::Find("UNIT/archer"), ModelCatalog::Find("unit/Archer"));
    for (const char* name : {"cube", "sphere", "cylinder", "cone", "plane", "torus", "diamond"}) {
        const Model* model = ModelCatalog::Find(name);
        ASSERT_NE(model, nullptr) << name;
        ASSERT_EQ(model->parts.size(), 1u);
        EXPECT_EQ(model->parts[0].tint, 1) << "a primitive takes its renderer's colour whole";
    }
    EXPECT_EQ(ModelCatalog::Find("unit/Dragon"), nullptr);
}

TEST(ModelCatalog, TheGolemIsAboutTwiceASoldier) {
    float soldier = ModelCatalog::Find("unit/Infantry")->size().y;
    float golem = ModelCatalog::Find("unit/EarthGolem")->size().y;
    EXPECT_GT(golem / soldier, 1.7f);
    EXPECT_LT(golem / soldier, 2.3f);
}

// Every pair of kinds must be told apart by outline alone, before colour.
TEST(ModelCatalog, UnitKindsHaveSilhouettesOfTheirOwn) {
    std::vector<std::set<int>> outlines;
    for (const std::string& kind : UNIT_KINDS)
        outlines.push_back(FrontSilhouette(*ModelCatalog::Find("unit/" + kind)));
    // Starting b after a visits each pair once: 15 kinds make 105 pairs.
    for (size_t a = 0; a < outlines.size(); ++a)
        for (size_t b = a + 1; b < outlines.size(); ++b) {
            std::vector<int> differ;
            // The algorithm needs sorted input, which a std::set gives. What remains are the cells
            // covered by exactly one of the two models, and at least 12 of the 576 must differ.
            std::set_symmetric_difference(outlines[a].begin(), outlines[a].end(), outlines[b].begin(),
                                          outlines[b].end(), std::back_inserter(differ));
            EXPECT_GE(differ.size(), 12u) << UNIT_KINDS[a] << " and " << UNIT_KINDS[b] << " look alike";
        }
}

TEST(ModelCatalog, ShotsLieAlongTheirFlight) {
    for (const char* name :
         {"projectile/Arrow", "projectile/Bomb", "projectile/FireBolt", "projectile/FrostMissile",
          "projectile/GhostBolt", "projectile/SporeBomb", "projectile/SkeletonFireBolt"}) {
        const Model* model = ModelCatalog::Find(name);
        ASSERT_NE(model, nullptr) << name;
        // The one per cent of slack lets a round shot pass, whose length and width are equal but
        // for rounding.
        EXPECT_GE(model->size().z, model->size().x * 0.99f) << name << " is longest along +Z";
    }
    const Model* arrow = ModelCatalog::Find("projectile/Arrow");
    EXPECT_GT(arrow->size().z, 4 * arrow->size().x);
}

TEST(ModelCatalog, ModelsAddedInCodeArePrepared) {
    Model m;
    m.name = "prop/TestCrate";
    ModelPart part;
    part.position = {0, 0.5f, 0};
    part.scale = {2, 1, 2};
    m.parts.push_back(part);
    ModelCatalog::Add(m);
    // The name was added with capitals and is looked up without them, so Add must follow the same
    // case rule as the loaded files.
    const Model* found = ModelCatalog::Find("prop/testcrate");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->partMatrices.size(), 1u);
    EXPECT_FLOAT_EQ(found->size().x, 2);
    // The crate spans -1 to 1 in x and z, so the radius is half its width, 1, and not half its
    // diagonal, about 1.41.
    EXPECT_FLOAT_EQ(found->footprintRadius(), 1);
}

} // namespace
} // namespace ostrel

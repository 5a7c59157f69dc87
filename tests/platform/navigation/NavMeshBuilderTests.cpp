/*
 * Feeds triangle geometry to NavMeshBuilder and checks the result through the mesh's own queries,
 * with no crowd or engine involved. A good build is probed with IsOnMesh at points on the ground
 * and off it; a bad one must return a result that is not Ok and whose error text names the cause.
 * The bad cases spoil one thing in input that otherwise builds, or use geometry with nothing to
 * stand on.
 */
#include <gtest/gtest.h>

#include "NavTestField.h"

namespace ostrel {
namespace {

using navtest::Field;

TEST(NavMeshBuilder, FieldsBuildAndErodeByTheAgentRadius) {
    for (Field field : {Field::Flat, Field::Hole, Field::Wall}) {
        SCOPED_TRACE(static_cast<int>(field));
        auto mesh = navtest::BuildField(field);
        ASSERT_NE(mesh, nullptr);
        EXPECT_GT(mesh->PolygonCount(), 0);
        // The walkable area keeps one agent radius (and the ledge cell) from the field's edge.
        EXPECT_TRUE(mesh->IsOnMesh({-6.55f, 0.0f, 5.0f}));
        // The probes of a pair are 15 cm apart, so the edge is pinned to that band. They also keep
        // clear of the hole and the wall, which lets the same points serve the three fields.
        EXPECT_FALSE(mesh->IsOnMesh({-6.7f, 0.0f, 5.0f}));
        EXPECT_TRUE(mesh->IsOnMesh({3.0f, 0.0f, -15.55f}));
        EXPECT_FALSE(mesh->IsOnMesh({3.0f, 0.0f, -15.7f}));
    }
}

TEST(NavMeshBuilder, GroundSlabBoxBuildsOnItsTop) {
    NavMeshGeometry ground;
    // Centre and full size: the slab spans y = -1 to 0, so its top is the walkable ground and the
    // second probe lies on its underside.
    ground.AddBox({0.0f, -0.5f, 0.0f}, {14.0f, 1.0f, 32.0f});
    NavMeshBuildResult result = NavMeshBuilder::Build(ground);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.navMesh->IsOnMesh({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(result.navMesh->IsOnMesh({0.0f, -1.0f, 0.0f}));
}

// The same ground built again (a scene loaded again) is a mesh of its own with the same walkable
// surface; a moved obstacle or other settings build anew.
TEST(NavMeshBuilder, TheSameGroundBuiltAgainIsTheSameMesh) {
    NavMeshGeometry ground = navtest::FieldGeometry(Field::Wall);
    NavMeshBuildResult first = NavMeshBuilder::Build(ground);
    NavMeshBuildResult again = NavMeshBuilder::Build(ground);
    ASSERT_TRUE(first.Ok() && again.Ok());
    // Different Detour objects show that the second build did not hand out the first one's mesh,
    // which matters for the reset below.
    EXPECT_NE(first.navMesh->Detour(), again.navMesh->Detour());
    EXPECT_EQ(again.navMesh->PolygonCount(), first.navMesh->PolygonCount());
    EXPECT_EQ(again.navMesh->BoundsMax(), first.navMesh->BoundsMax());
    first.navMesh.reset(); // each mesh owns its bytes
    EXPECT_TRUE(again.navMesh->IsOnMesh({-6.55f, 0.0f, 5.0f}));

    NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    NavMeshBuildResult eroded = NavMeshBuilder::Build(ground, wider);
    ASSERT_TRUE(eroded.Ok());
    EXPECT_FALSE(eroded.navMesh->IsOnMesh({-6.55f, 0.0f, 5.0f}));
    NavMeshGeometry flat = navtest::FieldGeometry(Field::Flat);
    NavMeshBuildResult other = NavMeshBuilder::Build(flat);
    ASSERT_TRUE(other.Ok());
    EXPECT_NE(other.navMesh->PolygonCount(), again.navMesh->PolygonCount());
}

NavMeshGeometry WithIndices(std::vector<int> indices) {
    NavMeshGeometry g = navtest::FieldGeometry(Field::Flat);
    g.indices = std::move(indices);
    // The field's areas go with its old triangles. Left in place, their count would not match the
    // new indices, and the build could fail for that reason instead of the one under test.
    g.areas.clear();
    return g;
}

struct BadBuild {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* errorMentions;
};

TEST(NavMeshBuilder, BadInputFailsWithAReason) {
    NavMeshGeometry badArea = navtest::FieldGeometry(Field::Flat);
    badArea.areas[0] = NavMeshGeometry::AREA_COUNT;
    NavMeshGeometry fewAreas = navtest::FieldGeometry(Field::Flat);
    fewAreas.areas.pop_back();
    NavMeshGeometry upsideDown = navtest::FieldGeometry(Field::Flat);
    // Swapping two corners turns (0, 1, 2) into (1, 0, 2), which reverses the winding, so the
    // ground faces down.
    for (size_t i = 0; i < upsideDown.indices.size(); i += 3)
        std::swap(upsideDown.indices[i], upsideDown.indices[i + 1]);
    NavMeshGeometry wall;
    // Its sides are vertical and its top is 0.1 m wide, too narrow to leave anything after erosion
    // by the agent radius.
    wall.AddBox({0.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 0.1f});
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavMeshBuildSettings steep;
    steep.agentMaxSlope = 90.0f;
    NavMeshBuildSettings manyVerts;
    manyVerts.vertsPerPoly = 7;

    const BadBuild cases[] = {
        {"no triangles", NavMeshGeometry{}, {}, "no triangles"},
        {"partial triangle", WithIndices({0, 1}), {}, "whole triangles"},
        {"index out of range", WithIndices({0, 1, 99}), {}, "vertex 99"},
        {"negative index", WithIndices({0, -1, 2}), {}, "vertex -1"},
        {"area too large", badArea, {}, "area 16"},
        {"areas do not match", fewAreas, {}, "areas for"},
        {"upside-down ground", upsideDown, {}, "no walkable surface"},
        {"thin wall only", wall, {}, "no walkable surface"},
        {"zero cell size", navtest::FieldGeometry(Field::Flat), zeroCell, "cell size"},
        {"vertical slope", navtest::FieldGeometry(Field::Flat), steep, "slope"},
        {"too many polygon vertices", navtest::FieldGeometry(Field::Flat), manyVerts, "vertices per polygon"},
    };
    for (const BadBuild& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshBuildResult result = NavMeshBuilder::Build(c.geometry, c.settings);
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos) << result.error;
    }
}

} // namespace
} // namespace ostrel

/*
 * Checks point queries against navigation meshes built on the spot from flat rectangles. Two tests
 * take the field with a pit from BuildField and run a table of points through SamplePosition or
 * IsOnMesh; the third builds its own ground with two areas to try the masks. The tests share no
 * mesh, and each asserts that its build succeeded before it queries, since the mesh is reached
 * through a pointer.
 */
#include <gtest/gtest.h>

#include "NavTestField.h"

namespace ostrel {
namespace {

using navtest::Field;

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected; // checked to 5 cm when found
};

// Edges and rims are eroded by the agent radius plus the one cell that Recast drops at a ledge.

TEST(NavMesh, SamplePositionFindsTheNearestNavigablePoint) {
    auto mesh = navtest::BuildField(Field::Hole);
    ASSERT_NE(mesh, nullptr);
    // Walkable ground ends 0.4 m short of the edges met here: at x = 6.6 outside and x = 2.4 by
    // the pit. From x = 8 that is 1.4 m away, within the limit of 2; from x = 9 it is 2.4 m, too
    // far.
    const SampleCase cases[] = {
        {"on the ground", {3.0f, 0.0f, 5.0f}, 0.1f, true, {3.0f, 0.0f, 5.0f}},
        {"above the ground", {3.0f, 1.0f, 5.0f}, 1.5f, true, {3.0f, 0.0f, 5.0f}},
        {"too high above", {3.0f, 2.0f, 5.0f}, 1.5f, false, {}},
        {"beyond the edge", {8.0f, 0.0f, 5.0f}, 2.0f, true, {6.6f, 0.0f, 5.0f}},
        {"too far beyond the edge", {9.0f, 0.0f, 5.0f}, 2.0f, false, {}},
        {"in the pit, near its rim", {1.0f, 0.0f, 0.0f}, 2.0f, true, {2.4f, 0.0f, 0.0f}},
        {"in the middle of the pit", {0.0f, 0.0f, 0.0f}, 1.0f, false, {}},
        {"negative distance", {3.0f, 0.0f, 5.0f}, -1.0f, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NavHit> hit = mesh->SamplePosition(c.point, c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.found);
        // Misses carry no expected point, so there is nothing more to compare.
        if (!hit) continue;
        EXPECT_NEAR(hit->position.x, c.expected.x, 0.05f);
        EXPECT_NEAR(hit->position.y, c.expected.y, 0.05f);
        EXPECT_NEAR(hit->position.z, c.expected.z, 0.05f);
        // The distance is a straight line in 3D, height included: 1 m above the ground gives 1,
        // not 0.
        EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
        EXPECT_EQ(hit->area, 0);
    }
}

TEST(NavMesh, AreaMaskSelectsPolygonsByArea) {
    // Left half plain ground (area 0), right half area 3.
    NavMeshGeometry g;
    g.AddRectangle({-7.0f, 0.0f, -16.0f}, {0.0f, 0.0f, 16.0f}, 0);
    g.AddRectangle({0.0f, 0.0f, -16.0f}, {7.0f, 0.0f, 16.0f}, 3);
    NavMeshBuildResult result = NavMeshBuilder::Build(g);
    ASSERT_TRUE(result.Ok()) << result.error;
    const NavMesh& mesh = *result.navMesh;

    // This point lies 3 m inside area 3, so a 0.5 m search cannot reach area 0, while the 4 m
    // search below can. Bit n of the mask admits area n, and a mask of 0 admits nothing.
    const glm::vec3 right{3.0f, 0.0f, 0.0f};
    ASSERT_TRUE(mesh.SamplePosition(right, 0.5f));
    EXPECT_EQ(mesh.SamplePosition(right, 0.5f)->area, 3);
    EXPECT_TRUE(mesh.SamplePosition(right, 0.5f, 1u << 3));
    EXPECT_FALSE(mesh.SamplePosition(right, 0.5f, 1u << 0));
    EXPECT_FALSE(mesh.SamplePosition(right, 0.5f, 0));
    // Masked to area 0, the nearest point is across the border.
    const std::optional<NavHit> left = mesh.SamplePosition(right, 4.0f, 1u << 0);
    ASSERT_TRUE(left);
    EXPECT_LE(left->position.x, 0.05f);
    EXPECT_EQ(left->area, 0);

    EXPECT_TRUE(mesh.IsOnMesh(right, 1u << 3));
    EXPECT_FALSE(mesh.IsOnMesh(right, 1u << 0));
}

struct OnMeshCase {
    const char* name;
    glm::vec3 point;
    bool onMesh;
};

TEST(NavMesh, IsOnMeshAllowsOneClimbStepAboveOrBelow) {
    auto mesh = navtest::BuildField(Field::Hole);
    ASSERT_NE(mesh, nullptr);
    // Lying at ground height is not enough: the middle of the pit is at y = 0 too, but has no mesh
    // under it.
    const OnMeshCase cases[] = {
        {"on the ground", {3.0f, 0.0f, 5.0f}, true}, {"a step above", {3.0f, 0.3f, 5.0f}, true},
        {"a step below", {3.0f, -0.3f, 5.0f}, true}, {"a metre above", {3.0f, 1.0f, 5.0f}, false},
        {"in the pit", {0.0f, 0.0f, 0.0f}, false},   {"outside the field", {10.0f, 0.0f, 0.0f}, false},
    };
    for (const OnMeshCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mesh->IsOnMesh(c.point), c.onMesh);
    }
}

} // namespace
} // namespace ostrel

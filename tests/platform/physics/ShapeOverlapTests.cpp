/*
 * Checks the yes-or-no overlap test between spheres, capsules and boxes, and the squared distance
 * between two segments. The overlap cases form a table: each row holds two shapes and the expected
 * answer, and one parameterised test runs every row in both argument orders. Many rows come in
 * pairs placed just inside and just outside the limit, so a small error in the geometry flips one
 * of them. Segment distance has its own test for parallel segments and for segments shrunk to a
 * point.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "platform/core/Math3D.h"
#include "platform/physics/ShapeOverlap.h"

namespace ostrel {
namespace {

using S = PhysicsShape;
// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kNoTurn{1, 0, 0, 0};

// Takes half the edge length, so the default is a unit cube reaching 0.5 from its centre along its
// own axes.
S Cube(const glm::vec3& c, float half = 0.5f, const glm::quat& r = kNoTurn) {
    return S::Box(c, r, glm::vec3(half));
}
S UprightCapsule(const glm::vec3& c, float halfSegment, float radius) {
    return S::Capsule(c - glm::vec3(0, halfSegment, 0), c + glm::vec3(0, halfSegment, 0), radius);
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct OverlapCase {
    const char* name;
    S first;
    S second;
    bool overlap;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase. Without it a parameter would be printed as raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Swapping the arguments matters because a mixed pair, such as a capsule and a box, can reach the
// function in either order and must get the same answer.
TEST_P(ShapeOverlapTest, MatchesTheGeometryBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.first, c.second), c.overlap);
    EXPECT_EQ(ShapesOverlap(c.second, c.first), c.overlap);
}

// The corner is at (0.5, 0.5, 0.5), so the gap is 0.3 on each axis and about 0.5196 in all. The
// two corner rows use a radius 0.001 above and below it.
const float kCornerReach = std::sqrt(3.0f) * 0.3f; // from a cube's corner to (0.8, 0.8, 0.8)
// A unit cube turned by 45 degrees reaches sqrt(0.5), about 0.707, towards its ridge; two such
// reaches add up to 1.414.
const float kRidges = std::sqrt(2.0f);             // two cubes on edge, ridge to ridge, touch at this height

// Exact contact counts as overlap, as with spheres of radius 0.5 one unit apart. Zero radii and
// zero half extents are valid shapes. For the turned cube at (1, 0, 1), the world-aligned bounds
// start at 0.293 and overlap the first cube, but along the diagonal the reaches 0.707 + 0.5 =
// 1.207 fall short of the centre distance 1.414. At (0.8, 0, 0.8) that distance is 1.131, so the
// cubes meet.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlapTest,
    ::testing::Values(
        // Spheres
        OverlapCase{"SpheresTouching", S::Sphere({0, 0, 0}, 0.5f), S::Sphere({1, 0, 0}, 0.5f), true},
        OverlapCase{"SpheresJustApart", S::Sphere({0, 0, 0}, 0.5f), S::Sphere({1.001f, 0, 0}, 0.5f), false},
        OverlapCase{"SphereInsideSphere", S::Sphere({0, 0, 0}, 2), S::Sphere({0.1f, 0, 0}, 0.1f), true},
        OverlapCase{"PointSphereOnSurface", S::Sphere({0, 0, 0}, 1), S::Sphere({0, 1, 0}, 0), true},
        // Capsules
        OverlapCase{"CapsulesSideBySideGap", UprightCapsule({0, 0, 0}, 0.5f, 0.3f),
                    UprightCapsule({0.61f, 0.2f, 0}, 0.5f, 0.3f), false},
        OverlapCase{"CapsulesSideBySideOverlap", UprightCapsule({0, 0, 0}, 0.5f, 0.3f),
                    UprightCapsule({0.59f, 0.2f, 0}, 0.5f, 0.3f), true},
        OverlapCase{"CapsulesEndToEnd", UprightCapsule({0, 0, 0}, 0.5f, 0.3f),
                    UprightCapsule({0, 1.59f, 0}, 0.5f, 0.3f), true},
        OverlapCase{"CapsulesEndToEndApart", UprightCapsule({0, 0, 0}, 0.5f, 0.3f),
                    UprightCapsule({0, 1.61f, 0}, 0.5f, 0.3f), false},
        OverlapCase{"CapsulesCrossingAbove", S::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    S::Capsule({0, 0.39f, -2}, {0, 0.39f, 2}, 0.2f), true},
        OverlapCase{"CapsulesCrossingClear", S::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    S::Capsule({0, 0.41f, -2}, {0, 0.41f, 2}, 0.2f), false},
        OverlapCase{"CapsuleCapDiagonal", UprightCapsule({0, 0, 0}, 0.5f, 0.5f),
                    S::Sphere({0.5f, 1.1f, 0}, 0.35f), true}, // 0.78 from the top cap's centre
        OverlapCase{"CapsuleCapDiagonalClear", UprightCapsule({0, 0, 0}, 0.5f, 0.5f),
                    S::Sphere({0.5f, 1.3f, 0}, 0.35f), false}, // 0.94 from it
        OverlapCase{"ParallelCapsulesOffsetAlongAxis", S::Capsule({0, 0, 0}, {0, 0, 4}, 0.25f),
                    S::Capsule({0.49f, 0, 3.9f}, {0.49f, 0, 8}, 0.25f), true},
        // Capsules and spheres against boxes
        OverlapCase{"SphereAtCubeCorner", Cube({0, 0, 0}),
                    S::Sphere({0.8f, 0.8f, 0.8f}, kCornerReach + 0.001f), true},
        OverlapCase{"SphereNearCubeCornerClear", Cube({0, 0, 0}),
                    S::Sphere({0.8f, 0.8f, 0.8f}, kCornerReach - 0.001f), false},
        OverlapCase{"SphereInsideCube", Cube({0, 0, 0}, 2), S::Sphere({0.5f, 0, 0}, 0.1f), true},
        OverlapCase{"SphereFacingTurnedCubeCorner", Cube({0, 0, 0}, 0.5f, AngleAxis(45, {0, 1, 0})),
                    S::Sphere({0.9f, 0, 0}, 0.19f), false}, // the corner reaches x = 0.707
        OverlapCase{"SphereTouchingTurnedCubeCorner", Cube({0, 0, 0}, 0.5f, AngleAxis(45, {0, 1, 0})),
                    S::Sphere({0.9f, 0, 0}, 0.2f), true},
        OverlapCase{"CapsuleThroughCubeWithEndsOutside", Cube({0, 0, 0}),
                    S::Capsule({-3, 0, 0}, {3, 0, 0}, 0.01f), true},
        OverlapCase{"CapsuleInsideCube", Cube({0, 0, 0}, 2), S::Capsule({-1, 0, 0}, {1, 0, 0}, 0.1f), true},
        OverlapCase{"CapsulePassingAboveAFace", Cube({0, 0, 0}),
                    S::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.29f), false},
        OverlapCase{"CapsuleGrazingAFace", Cube({0, 0, 0}), S::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.31f),
                    true},
        OverlapCase{"CapsulePassingNearAnEdge", Cube({0, 0, 0}),
                    S::Capsule({0.8f, 0.8f, -3}, {0.8f, 0.8f, 3}, 0.42f), false}, // the edge is 0.4243 away
        OverlapCase{"CapsuleTouchingAnEdge", Cube({0, 0, 0}),
                    S::Capsule({0.8f, 0.8f, -3}, {0.8f, 0.8f, 3}, 0.43f), true},
        OverlapCase{"SlantedCapsuleMissingACorner", Cube({0, 0, 0}),
                    S::Capsule({1.5f, 0, 0}, {0, 1.5f, 0}, 0.35f),
                    false}, // the line x + y = 1.5 passes 0.354 from the edge at (0.5, 0.5)
        OverlapCase{"SlantedCapsuleTouchingACorner", Cube({0, 0, 0}),
                    S::Capsule({1.5f, 0, 0}, {0, 1.5f, 0}, 0.36f), true},
        OverlapCase{"CapsuleOverFlatPlate", S::Box({0, 0, 0}, kNoTurn, {5, 0, 5}),
                    UprightCapsule({0, 0.79f, 0}, 0.5f, 0.3f), true},
        OverlapCase{"CapsuleAboveFlatPlate", S::Box({0, 0, 0}, kNoTurn, {5, 0, 5}),
                    UprightCapsule({0, 0.81f, 0}, 0.5f, 0.3f), false},
        // Boxes
        OverlapCase{"CubesSharingAFace", Cube({0, 0, 0}), Cube({1, 0, 0}), true},
        OverlapCase{"CubesApart", Cube({0, 0, 0}), Cube({1.001f, 0, 0}), false},
        OverlapCase{"TurnedCubeClearOfCornerThoughBoundsOverlap", Cube({0, 0, 0}),
                    Cube({1, 0, 1}, 0.5f, AngleAxis(45, {0, 1, 0})), false},
        OverlapCase{"TurnedCubeReachingCorner", Cube({0, 0, 0}),
                    Cube({0.8f, 0, 0.8f}, 0.5f, AngleAxis(45, {0, 1, 0})), true},
        // Two ridges crossing at right angles: only the cross product of the two edges separates them.
        OverlapCase{"RidgesCrossingClear", Cube({0, 0, 0}, 0.5f, AngleAxis(45, {0, 0, 1})),
                    Cube({0, kRidges + 0.01f, 0}, 0.5f, AngleAxis(45, {1, 0, 0})), false},
        OverlapCase{"RidgesCrossingTouching", Cube({0, 0, 0}, 0.5f, AngleAxis(45, {0, 0, 1})),
                    Cube({0, kRidges - 0.01f, 0}, 0.5f, AngleAxis(45, {1, 0, 0})), true},
        OverlapCase{"BoxInsideBox", Cube({0, 0, 0}, 3), Cube({0.5f, 0.5f, 0}, 0.2f, AngleAxis(30, {1, 1, 0})),
                    true},
        OverlapCase{"FlatPlatesCrossing", S::Box({0, 0, 0}, kNoTurn, {1, 0, 1}),
                    S::Box({0, 0, 0}, kNoTurn, {0, 1, 1}), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// Parallel segments have no single closest pair of points, and a segment of zero length has no
// direction to project on, so both need handling apart from the general case. Results are squared:
// the collinear pair is 2 apart and gives 4.
TEST(SegmentDistanceTest, ParallelAndDegenerateSegments) {
    // Parallel, overlapping in extent: the gap between the lines.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 4}, {1, 0, 2}, {1, 0, 6}), 1.0f, 1e-6f);
    // Parallel and collinear, apart end to end.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4}), 4.0f, 1e-6f);
    // A point against a segment, and two points.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}), 4.0f, 1e-6f);
    // Neighbouring floats near 25 are about 2e-6 apart, so the 1e-6 used above would accept
    // nothing but the exact value.
    EXPECT_NEAR(SegmentSegmentDistanceSq({0, 0, 0}, {0, 0, 0}, {3, 4, 0}, {3, 4, 0}), 25.0f, 1e-5f);
}

} // namespace
} // namespace ostrel

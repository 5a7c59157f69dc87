/*
 * Checks where a ray enters a single shape, and whether a shape covers a point when viewed along
 * z. Both parts are tables run by a parameterised test: ray rows give the expected distance and
 * surface normal or no hit at all, point rows a plain yes or no. Shapes are built directly, so no
 * world, layers or colliders take part. Expected values follow from simple geometry, with near
 * misses beside many of the hits.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <optional>

#include "platform/core/Math3D.h"
#include "platform/physics/ShapeRaycast.h"

namespace ostrel {
namespace {

using S = PhysicsShape;
const glm::quat kNoTurn{1, 0, 0, 0};
// A real normal has length 1, so the zero vector is free to serve as the mark for "do not
// compare". The sphere of radius 0 uses it, since a single point has no definite surface
// direction.
const glm::vec3 kAnyNormal{0, 0, 0}; // the test does not look at the normal

struct RayCase {
    const char* name;
    S shape;
    glm::vec3 origin;
    glm::vec3 direction; // unit
    float maxDistance;
    // Also decides whether a hit is expected at all; an empty value makes the test ignore the
    // normal.
    std::optional<float> distance; // none: no hit
    glm::vec3 normal;
};
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeRaycastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycastTest, EntersWhereTheSurfaceIs) {
    const RayCase& c = GetParam();
    auto hit = RaycastShape(c.shape, c.origin, c.direction, c.maxDistance);
    // Must stop the test on a mismatch: once both agree, a present hit guarantees that the
    // expected distance can be dereferenced below.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    if (c.normal != kAnyNormal) {
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
    }
}

const S kBall = S::Sphere({0, 0, 0}, 1);
// Spans y from -1.5 to 1.5 with its caps. A ray at height 1.51 passes over it, and one coming down
// from y = 5 enters after 3.5.
const S kPill = S::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
const S kCube = S::Box({0, 0, 0}, kNoTurn, {0.5f, 0.5f, 0.5f});
const float kInf = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeRaycastTest,
    ::testing::Values(
        RayCase{"SphereHead", kBall, {0, 0, -5}, {0, 0, 1}, kInf, 4.0f, {0, 0, -1}},
        RayCase{"SphereGrazed", kBall, {0, 1, -5}, {0, 0, 1}, kInf, 5.0f, {0, 1, 0}},
        RayCase{"SphereMissed", kBall, {0, 1.01f, -5}, {0, 0, 1}, kInf, std::nullopt, {}},
        RayCase{"SphereBehind", kBall, {0, 0, 5}, {0, 0, 1}, kInf, std::nullopt, {}},
        RayCase{"SphereFromInside", kBall, {0, 0, 0.5f}, {0, 0, 1}, kInf, std::nullopt, {}},
        RayCase{"SphereBeyondReach", kBall, {0, 0, -5}, {0, 0, 1}, 3.99f, std::nullopt, {}},
        RayCase{"PointSphere", S::Sphere({0, 0, 0}, 0), {0, 0, -5}, {0, 0, 1}, kInf, 5.0f, kAnyNormal},
        RayCase{"CapsuleSide", kPill, {-5, 0.5f, 0}, {1, 0, 0}, kInf, 4.5f, {-1, 0, 0}},
        RayCase{"CapsuleDownItsAxis", kPill, {0, 5, 0}, {0, -1, 0}, kInf, 3.5f, {0, 1, 0}},
        RayCase{"CapsuleUpItsAxis", kPill, {0, -5, 0}, {0, 1, 0}, kInf, 3.5f, {0, -1, 0}},
        RayCase{"CapsuleCapFromTheSide", kPill, {-5, 1.3f, 0}, {1, 0, 0}, kInf, 4.6f, {-0.8f, 0.6f, 0}},
        RayCase{"CapsuleMissedAboveTheCap", kPill, {-5, 1.51f, 0}, {1, 0, 0}, kInf, std::nullopt, {}},
        RayCase{"CapsuleFromInsideItsCap", kPill, {0, 1.2f, 0}, {0, 1, 0}, kInf, std::nullopt, {}},
        RayCase{"CapsuleSlanted",
                S::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
                {-4, 5, 0},
                glm::normalize(glm::vec3(1, -1, 0)),
                kInf,
                std::sqrt(2.0f) * 4.5f,
                {0, 1, 0}},
        RayCase{"CubeFace", kCube, {0, 0, -5}, {0, 0, 1}, kInf, 4.5f, {0, 0, -1}},
        RayCase{"CubeFromAbove", kCube, {0.2f, 5, 0.4f}, {0, -1, 0}, kInf, 4.5f, {0, 1, 0}},
        RayCase{"CubeAlongAFace", kCube, {-5, 0.5f, 0}, {1, 0, 0}, kInf, 4.5f, {-1, 0, 0}},
        RayCase{"CubeMissed", kCube, {-5, 0.51f, 0}, {1, 0, 0}, kInf, std::nullopt, {}},
        RayCase{"CubeFromInside", kCube, {0, 0, 0}, {0, 0, 1}, kInf, std::nullopt, {}},
        RayCase{"CubeBehind", kCube, {0, 0, 5}, {0, 0, 1}, kInf, std::nullopt, {}},
        RayCase{"CubeAtExactlyMaxDistance", kCube, {0, 0, -5}, {0, 0, 1}, 4.5f, 4.5f, {0, 0, -1}},
        RayCase{"TurnedCubeEdgeFirst",
                S::Box({0, 0, 0}, AngleAxis(45, {0, 1, 0}), {0.5f, 0.5f, 0.5f}),
                {0.1f, 0, -5},
                {0, 0, 1},
                kInf,
                5 - (std::sqrt(0.5f) - 0.1f),
                {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        RayCase{"FlatPlateFromAbove",
                S::Box({0, 0, 0}, kNoTurn, {5, 0, 5}),
                {1, 10, 1},
                {0, -1, 0},
                kInf,
                10.0f,
                {0, 1, 0}},
        RayCase{"FlatPlateEdgeOn",
                S::Box({0, 0, 0}, kNoTurn, {5, 0, 5}),
                {-10, 0.01f, 0},
                {1, 0, 0},
                kInf,
                std::nullopt,
                {}}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return info.param.name; });

struct PointCase {
    const char* name;
    S shape;
    glm::vec2 point;
    bool covered;
};
// GoogleTest picks the overload by parameter type, so each case struct needs its own.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapePointTest : public ::testing::TestWithParam<PointCase> {};

// Depth is ignored: the sphere at z = 40 covers points just as one at z = 0 would.
TEST_P(ShapePointTest, CoversWhatItShadowsAlongZ) {
    const PointCase& c = GetParam();
    EXPECT_EQ(ShapeCoversPointXY(c.shape, c.point), c.covered);
}

// For the round shapes the offsets are (0.3, 0.3), length 0.424, inside the radius 0.5, and (0.4,
// 0.4), length 0.566, outside. The turned square reaches sqrt(2) on the x axis, just past 1.4. The
// tilted box reaches cos 60 + sin 60 = 1.366 in y, so 1.3 is covered although an untilted box
// would end at 1. A plate seen edge-on has no width and covers nothing beside its line.
INSTANTIATE_TEST_SUITE_P(
    Physics, ShapePointTest,
    ::testing::Values(
        PointCase{"SphereFarAlongZ", S::Sphere({1, 1, 40}, 0.5f), {1.3f, 1.3f}, true},
        PointCase{"SphereOutside", S::Sphere({1, 1, 40}, 0.5f), {1.4f, 1.4f}, false},
        PointCase{"CapsuleAlongZIsADisc", S::Capsule({0, 0, -3}, {0, 0, 3}, 0.5f), {0.4f, 0.2f}, true},
        PointCase{"CapsuleAlongXIsAStadium", S::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), {2.3f, 0.3f}, true},
        PointCase{"CapsuleAlongXPastItsEnd", S::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), {2.4f, 0.4f}, false},
        PointCase{"FlatSpriteBox", S::Box({0, 0, 0}, kNoTurn, {1, 1, 0}), {0.99f, -0.99f}, true},
        PointCase{"FlatSpriteBoxOutside", S::Box({0, 0, 0}, kNoTurn, {1, 1, 0}), {1.01f, 0}, false},
        PointCase{"TurnedBoxCorner", S::Box({0, 0, 0}, AngleAxis(45, {0, 0, 1}), {1, 1, 0}), {1.4f, 0}, true},
        PointCase{"EdgeOnPlateHidesNothing",
                  S::Box({0, 0, 0}, AngleAxis(90, {0, 1, 0}), {1, 1, 0}),
                  {0.5f, 0},
                  false},
        PointCase{
            "TiltedBoxShadow", S::Box({0, 0, 0}, AngleAxis(60, {1, 0, 0}), {1, 1, 1}), {0, 1.3f}, true}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

} // namespace
} // namespace ostrel

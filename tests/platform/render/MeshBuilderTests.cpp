#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/MeshBuilder.h"

namespace ostrel {
namespace {

// Seen from outside, a front face is counter-clockwise; in our left-handed world that puts the
// cross product of its edges against its outward normal. Back-face culling relies on it.
TEST(MeshBuilder, EveryFaceIsWoundToBeSeenFromOutside) {
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        auto primitive = static_cast<Primitive>(i);
        SCOPED_TRACE(PrimitiveName(primitive));
        Mesh mesh = MeshBuilder::Build(primitive);
        ASSERT_GT(mesh.triangleCount(), 0u);
        ASSERT_EQ(mesh.vertices.size() % 3, 0u);
        for (size_t t = 0; t < mesh.vertices.size(); t += 3) {
            const MeshVertex &a = mesh.vertices[t], &b = mesh.vertices[t + 1], &c = mesh.vertices[t + 2];
            glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_LT(glm::dot(cross, a.normal), 0) << "triangle " << t / 3;
            EXPECT_NEAR(glm::length(a.normal), 1, 1e-4f);
            if (primitive != Primitive::Plane && primitive != Primitive::Torus) {
                // Closed shapes around their centre: normals point away from it.
                glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
                EXPECT_GT(glm::dot(centre, a.normal), 0) << "triangle " << t / 3;
            }
        }
    }
}

TEST(MeshBuilder, ShapesFitTheUnitBox) {
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        Mesh mesh = MeshBuilder::Build(static_cast<Primitive>(i));
        for (const MeshVertex& v : mesh.vertices)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::fabs(v.position[axis]), 0.5f + 1e-5f);
    }
}

TEST(MeshBuilder, PrimitivesAreFoundByName) {
    EXPECT_EQ(PrimitiveByName("Sphere"), Primitive::Sphere);
    EXPECT_EQ(PrimitiveByName("cube"), Primitive::Cube);
    EXPECT_FALSE(PrimitiveByName("cub").has_value());
    EXPECT_FALSE(PrimitiveByName("").has_value());
}

} // namespace
} // namespace ostrel

/*
 * Generates low-poly solids around the origin as flat-shaded triangle lists. A request picks a
 * shape with a fixed level of detail; the shape's generator computes corner points and hands them
 * on with an outward direction. Every triangle passes through one routine that settles the winding
 * and gives its three corners the same normal. Generators may therefore list a triangle's corners
 * in either direction, but the outward vector must be non-zero and point away from the solid.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace ostrel {

namespace {
constexpr float PI = 3.14159265358979f;

// A point on a horizontal circle: angle 0 lies on +Z and a quarter turn on +X.
glm::vec3 Ring(float angle, float radius, float y) {
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}
} // namespace

Mesh MeshBuilder::Build(Primitive primitive) {
    switch (primitive) {
    case Primitive::Cube:
        return Cube();
    case Primitive::Sphere:
        return Sphere(8, 5);
    case Primitive::Cylinder:
        return Cylinder(8);
    case Primitive::Cone:
        return Cone(8);
    case Primitive::Plane:
        return Plane();
    case Primitive::Torus:
        return Torus(12, 4, 0.12f);
    case Primitive::Diamond:
        // Four segments and two rings leave just the two caps of four triangles each, an
        // octahedron.
        return Sphere(4, 2);
    case Primitive::Count:
        break;
    }
    // Count and values outside the enum end up here and give a cube.
    return Cube();
}

// Seen from the side its normal points to, a counter-clockwise triangle has the cross product of its
// edges pointing into the surface: in a left-handed world the right-hand rule runs the other way.
void MeshBuilder::AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 cross = glm::cross(b - a, c - a);
    if (glm::length(cross) < 1e-9f) return; // a sliver at a pole adds nothing
    // A cross product on the outward side means the corners run clockwise seen from outside, so
    // two are swapped.
    if (glm::dot(cross, outward) > 0) std::swap(b, c);
    glm::vec3 n = glm::normalize(outward);
    mesh.vertices.push_back({a, n});
    mesh.vertices.push_back({b, n});
    mesh.vertices.push_back({c, n});
}

// Splits the quad along a-c, so the corners must follow its outline; a crossed order would give
// overlapping triangles. Both halves share one normal and look like one face.
void MeshBuilder::AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
}

Mesh MeshBuilder::Cube() {
    Mesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0);
            n[axis] = side;
            glm::vec3 u(0), v(0);
            // u and v are half edges along the other two axes; the modulo wraps them, so axis 2
            // uses axes 0 and 1.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            glm::vec3 c = n * h;
            AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return m;
}

// Needs at least 3 segments and 2 rings to enclose a volume.
Mesh MeshBuilder::Sphere(int segments, int rings) {
    Mesh m;
    auto point = [&](int s, int r) {
        float theta = PI * static_cast<float>(r) / static_cast<float>(rings); // from the top
        float phi = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
        return Ring(phi, 0.5f * std::sin(theta), 0.5f * std::cos(theta));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            // The solid is centred on the origin, so the mean of the corners already points
            // outward.
            glm::vec3 outward = (a + b + c + d) * 0.25f;
            // In the top ring a and b meet at the pole, and in the bottom ring c and d do, so one
            // triangle is enough there.
            if (r == 0)
                AddTriangle(m, a, c, d, outward);
            else if (r == rings - 1)
                AddTriangle(m, a, b, c, outward);
            else
                AddQuad(m, a, b, c, d, outward);
        }
    }
    return m;
}

Mesh MeshBuilder::Cylinder(int segments) {
    Mesh m;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * PI * static_cast<float>(s + 1) / static_cast<float>(segments);
        glm::vec3 b0 = Ring(a0, 0.5f, -0.5f), b1 = Ring(a1, 0.5f, -0.5f);
        glm::vec3 t0 = Ring(a0, 0.5f, 0.5f), t1 = Ring(a1, 0.5f, 0.5f);
        // The direction halfway between the two angles is square to this flat side.
        AddQuad(m, b0, b1, t1, t0, Ring((a0 + a1) * 0.5f, 1, 0));
        AddTriangle(m, {0, 0.5f, 0}, t0, t1, {0, 1, 0});
        AddTriangle(m, {0, -0.5f, 0}, b1, b0, {0, -1, 0});
    }
    return m;
}

// Each segment adds one side triangle and one of the base fan, so 8 segments give 16 triangles.
Mesh MeshBuilder::Cone(int segments) {
    Mesh m;
    const glm::vec3 apex{0, 0.5f, 0};
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * PI * static_cast<float>(s + 1) / static_cast<float>(segments);
        glm::vec3 b0 = Ring(a0, 0.5f, -0.5f), b1 = Ring(a1, 0.5f, -0.5f);
        // The side's normal leans up by the slope (radius 0.5 over height 1).
        glm::vec3 side = glm::normalize(Ring((a0 + a1) * 0.5f, 1, 0) + glm::vec3(0, 0.5f, 0));
        AddTriangle(m, b0, b1, apex, side);
        AddTriangle(m, {0, -0.5f, 0}, b1, b0, {0, -1, 0});
    }
    return m;
}

// A single face looking up, with no underside.
Mesh MeshBuilder::Plane() {
    Mesh m;
    AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
    return m;
}

Mesh MeshBuilder::Torus(int segments, int sides, float tube) {
    Mesh m;
    // Subtracting the tube keeps the outer edge at 0.5: with a tube of 0.12 the centre line runs
    // at 0.38.
    const float radius = 0.5f - tube;
    auto point = [&](int s, int t, glm::vec3& centre) {
        float a = 2 * PI * static_cast<float>(s) / static_cast<float>(segments);
        float b = 2 * PI * static_cast<float>(t) / static_cast<float>(sides);
        centre = Ring(a, radius, 0);
        return Ring(a, radius + tube * std::cos(b), tube * std::sin(b));
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            glm::vec3 c0, c1, c2, c3;
            glm::vec3 a = point(s, t, c0), b = point(s + 1, t, c1), c = point(s + 1, t + 1, c2),
                      d = point(s, t + 1, c3);
            // Outward is measured from the tube's centre line, not the origin, because faces
            // around the hole look towards the axis.
            glm::vec3 outward = (a + b + c + d) * 0.25f - (c0 + c1 + c2 + c3) * 0.25f;
            AddQuad(m, a, b, c, d, outward);
        }
    }
    return m;
}

} // namespace ostrel

#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace ostrel {

/// Triangle soup that a navmesh is built from: world units, Y up, counter-clockwise seen from above.
/// Each triangle carries a navigation area (0..15, 0 is plain walkable ground) that area masks select.
class NavMeshGeometry {
public:
    /// Number of navigation areas a mesh can tell apart (one bit each in an area mask).
    static constexpr int AREA_COUNT = 16;

    /// Appends a triangle by its three corners.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint8_t area = 0);
    /// Appends a horizontal rectangle at height `y` spanning [min.x, max.x] × [min.z, max.z].
    void AddRectangle(const glm::vec3& min, const glm::vec3& max, std::uint8_t area = 0);
    /// Appends the six faces of an axis-aligned box (a ground slab, a rock, a wall).
    void AddBox(const glm::vec3& center, const glm::vec3& size, std::uint8_t area = 0);

    /// Vertex positions.
    std::vector<glm::vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> indices;
    /// One area per triangle; may be left empty, which means area 0 for every triangle.
    std::vector<std::uint8_t> areas;

    /// Number of whole triangles in `indices`.
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
};

} // namespace ostrel

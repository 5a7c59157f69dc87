#include "platform/navigation/NavMeshGeometry.h"

namespace ostrel {

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                  std::uint8_t area) {
    // Callers that filled `indices` by hand without areas keep meaning "all area 0".
    if (areas.size() < static_cast<size_t>(TriangleCount())) areas.resize(TriangleCount(), 0);
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    areas.push_back(area);
}

void NavMeshGeometry::AddRectangle(const glm::vec3& min, const glm::vec3& max, std::uint8_t area) {
    const float y = min.y;
    // Wound counter-clockwise seen from above (+Y), so Recast sees an upward-facing, walkable surface.
    const glm::vec3 p00{min.x, y, min.z}, p10{max.x, y, min.z}, p11{max.x, y, max.z}, p01{min.x, y, max.z};
    AddTriangle(p00, p01, p11, area);
    AddTriangle(p00, p11, p10, area);
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, std::uint8_t area) {
    const glm::vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Each face as a quad wound counter-clockwise seen from outside the box.
    static constexpr int FACES[6][4] = {{4, 7, 6, 5}, {0, 1, 2, 3}, {0, 4, 5, 1},
                                        {2, 6, 7, 3}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    for (const auto& f : FACES) {
        AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
        AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
}

} // namespace ostrel

#pragma once
#include <vector>

#include <glm/vec3.hpp>

namespace ostrel {

/// One corner of a triangle: where it is and which way its face looks.
struct MeshVertex {
    glm::vec3 position{0, 0, 0}; ///< in the mesh's own space
    glm::vec3 normal{0, 1, 0};   ///< the face's outward direction, unit length
};

/// A flat-shaded triangle list: every three vertices make one triangle, each vertex carrying its
/// face's normal, wound counter-clockwise as seen from outside in our left-handed world.
struct Mesh {
    std::vector<MeshVertex> vertices; ///< three per triangle

    /// Number of triangles.
    size_t triangleCount() const { return vertices.size() / 3; }
};

} // namespace ostrel

#pragma once
#include <glm/vec3.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Primitive.h"

namespace ostrel {

/// Makes the low-poly meshes of the primitive shapes: few faces, flat normals, closed surfaces (the
/// plane excepted), so models read as clean facets even under software rendering.
class MeshBuilder {
public:
    /// The mesh of a primitive shape, of unit size centred on the origin.
    static Mesh Build(Primitive primitive);

    /// Appends one triangle with the given outward normal, winding it so that it faces that way.
    static void AddTriangle(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    /// Appends a flat four-cornered face (corners in order around it).
    static void AddQuad(Mesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);

private:
    static Mesh Cube();
    static Mesh Sphere(int segments, int rings);
    static Mesh Cylinder(int segments);
    static Mesh Cone(int segments);
    static Mesh Plane();
    static Mesh Torus(int segments, int sides, float tube);
};

} // namespace ostrel

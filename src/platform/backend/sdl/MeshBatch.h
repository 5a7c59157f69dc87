#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/sdl/GlProgram.h"
#include "platform/render/Primitive.h"

namespace ostrel {

/// Draws the frame's model parts: every part is an instance of one of the primitive meshes (their corners
/// shared), so a whole army takes one instanced draw call per primitive. Each face is shaded
/// flat between the ambient colour (turned away from the light) and the light's colour (facing it), so
/// flat-shaded facets read clearly under any theme; the shading is worked out at the corners, so the
/// software rasteriser only fills flat colours. Needs a current GL context.
class MeshBatch {
public:
    /// The light of a frame.
    struct Lighting {
        glm::vec3 direction{0, -1, 0};       ///< where the light shines to (normalised)
        glm::vec3 color{1, 1, 1};            ///< light colour × intensity
        glm::vec3 ambient{0.4f, 0.4f, 0.4f}; ///< what faces turned away from the light get
    };

    MeshBatch() = default;
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    /// Uploads the primitive meshes and builds the shader; false with the reason.
    bool Init(std::string& error);
    /// Queues one part: its model matrix and colour; `lit` false draws it at full colour (glows).
    void Add(Primitive shape, const glm::mat4& model, const glm::vec3& color, bool lit);
    /// Draws everything queued as seen from `cameraPosition`, then empties the queue; returns the draw
    /// calls made.
    int Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition, const Lighting& lighting);
    /// Parts queued since the last Draw.
    size_t queued() const;

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color; // rgb, and in a: 1 lit, 0 glowing
    };
    struct Shape {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint instances = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        std::vector<Instance> queue;
    };
    Shape _shapes[PRIMITIVE_COUNT];
    GlProgram _program;
    GLint _uViewProj = -1, _uLightDir = -1, _uLightColor = -1, _uAmbient = -1, _uCameraPos = -1;
};

} // namespace ostrel

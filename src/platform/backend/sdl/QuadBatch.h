#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/sdl/GlProgram.h"

namespace ostrel {

/// Draws textured, tinted triangles in submission order (sprites, particles, shadows, UI, text),
/// gathering runs that share a texture into one draw call. The caller sets depth and blend state;
/// Flush draws what waits, so call it before changing that state. Needs a current GL context.
class QuadBatch {
public:
    /// One corner: position, texture coordinate, straight-alpha colour.
    struct Vertex {
        glm::vec3 position; ///< where, in the pass's world
        glm::vec2 uv;       ///< texture coordinate
        glm::vec4 color;    ///< tint, straight alpha
    };

    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Builds the shader and buffers; false with the reason.
    bool Init(std::string& error);
    /// Starts a pass seen through `viewProjection` (flushing what waits from the previous pass).
    void Begin(const glm::mat4& viewProjection);
    /// Queues a quad from its corners in order lower-left, upper-left, upper-right, lower-right, with
    /// texture coordinates `uv` = (u0, v0, u1, v1) from the lower-left to the upper-right corner.
    void Quad(GLuint texture, const glm::vec3 corners[4], const glm::vec4& uv, const glm::vec4& color);
    /// Queues triangles (three vertices each).
    void Triangles(GLuint texture, const Vertex* vertices, size_t count);
    /// Draws what waits.
    void Flush();
    /// Draw calls since the last ResetCount.
    int drawCalls() const { return _drawCalls; }
    /// Starts counting again.
    void ResetCount() { _drawCalls = 0; }

private:
    GlProgram _program;
    GLint _uViewProj = -1;
    GLint _uTexture = -1;
    GLuint _vao = 0;
    GLuint _buffer = 0;
    glm::mat4 _viewProjection{1};
    GLuint _texture = 0;
    std::vector<Vertex> _vertices;
    int _drawCalls = 0;
};

} // namespace ostrel

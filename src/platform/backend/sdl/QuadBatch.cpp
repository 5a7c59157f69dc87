/*
 * Collects coloured, textured vertices in memory and sends them to GL as one triangle list when
 * the texture or the pass changes, or when Flush is called. Quad turns four corners into two
 * triangles and hands them to Triangles, which decides whether the waiting run can grow. Init must
 * succeed before anything is flushed, and Begin sets the matrix that later flushes use.
 */
#include "platform/backend/sdl/QuadBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace ostrel {

namespace {

const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* FRAGMENT = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

} // namespace

QuadBatch::~QuadBatch() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

bool QuadBatch::Init(std::string& error) {
    if (!_program.Build(VERTEX, FRAGMENT, error)) return false;
    _uViewProj = _program.Uniform("uViewProj");
    _uTexture = _program.Uniform("uTexture");
    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // Each attribute pointer records the array buffer bound at that moment, so the buffer is bound
    // before this and the vertex array keeps the link.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void QuadBatch::Begin(const glm::mat4& viewProjection) {
    // Waiting vertices were queued for the old matrix, so they have to be drawn before it is
    // replaced.
    Flush();
    _viewProjection = viewProjection;
}

// The corners split along the diagonal from c[0] to c[2], giving triangles 0-1-2 and 0-2-3 with
// the same winding. In `uv`, x and y belong to c[0], z and w to c[2].
void QuadBatch::Quad(GLuint texture, const glm::vec3 c[4], const glm::vec4& uv, const glm::vec4& color) {
    const Vertex v[6] = {
        {c[0], {uv.x, uv.y}, color}, {c[1], {uv.x, uv.w}, color}, {c[2], {uv.z, uv.w}, color},
        {c[0], {uv.x, uv.y}, color}, {c[2], {uv.z, uv.w}, color}, {c[3], {uv.z, uv.y}, color},
    };
    Triangles(texture, v, 6);
}

void QuadBatch::Triangles(GLuint texture, const Vertex* vertices, size_t count) {
    // Only neighbours in the queue are merged, which keeps the submission order: textures A, A, B
    // take two draw calls, but A, B, A take three.
    if (texture != _texture) {
        Flush();
        _texture = texture;
    }
    _vertices.insert(_vertices.end(), vertices, vertices + count);
}

void QuadBatch::Flush() {
    if (_vertices.empty()) return;
    _program.Use();
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    // Clearing keeps the vector's capacity, so later runs of similar size need no new allocation.
    _vertices.clear();
    ++_drawCalls;
}

} // namespace ostrel

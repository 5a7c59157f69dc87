#include "platform/backend/sdl/MeshBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/MeshBuilder.h"

namespace ostrel {

namespace {

const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
    // The inverse transpose keeps normals right under the non-uniform scales of the parts.
    vec3 n = normalize(aNormal * inverse(mat3(model)));
    float facing = max(dot(n, -uLightDir), 0.0);
    // Faces turned to the sun take its colour, faces turned away the ambient one: soft shading that no
    // theme's bright ambient can wash out.
    vec3 lit = aColor.rgb * mix(uAmbient, uLightColor, facing);
    vColor = mix(aColor.rgb, lit, aColor.a);
}
)";

const char* FRAGMENT = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(min(vColor, vec3(1.0)), 1.0); }
)";

} // namespace

MeshBatch::~MeshBatch() {
    for (Shape& s : _shapes) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.vertices) glDeleteBuffers(1, &s.vertices);
        if (s.instances) glDeleteBuffers(1, &s.instances);
    }
}

bool MeshBatch::Init(std::string& error) {
    if (!_program.Build(VERTEX, FRAGMENT, error)) return false;
    _uViewProj = _program.Uniform("uViewProj");
    _uLightDir = _program.Uniform("uLightDir");
    _uLightColor = _program.Uniform("uLightColor");
    _uAmbient = _program.Uniform("uAmbient");
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        Shape& s = _shapes[i];
        Mesh mesh = MeshBuilder::Build(static_cast<Primitive>(i));
        s.vertexCount = static_cast<GLsizei>(mesh.vertices.size());
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &s.instances);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        for (int column = 0; column < 4; ++column) {
            GLuint location = 2 + static_cast<GLuint>(column);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * static_cast<size_t>(column)));
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
    }
    glBindVertexArray(0);
    return true;
}

void MeshBatch::Add(Primitive shape, const glm::mat4& model, const glm::vec3& color, bool lit) {
    int i = static_cast<int>(shape);
    if (i < 0 || i >= PRIMITIVE_COUNT) return;
    _shapes[i].queue.push_back({model, glm::vec4(color, lit ? 1.0f : 0.0f)});
}

size_t MeshBatch::queued() const {
    size_t n = 0;
    for (const Shape& s : _shapes) n += s.queue.size();
    return n;
}

int MeshBatch::Draw(const glm::mat4& viewProjection, const Lighting& lighting) {
    int calls = 0;
    _program.Use();
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(_uLightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(lighting.ambient));
    for (Shape& s : _shapes) {
        if (s.queue.empty()) continue;
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.queue.size() * sizeof(Instance)), s.queue.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, s.vertexCount, static_cast<GLsizei>(s.queue.size()));
        s.queue.clear();
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

} // namespace ostrel

#include "platform/backend/sdl/MeshBatch.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vector_relational.hpp>

#include "platform/render/MeshBuilder.h"

namespace ostrel {

namespace {

const char* VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Each face's normal comes from how the position changes across the screen: facets stay flat while
// the meshes share their corners, which keeps the vertex work (single-threaded in software) small.
const char* FRAGMENT = R"(#version 300 es
precision highp float;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
in vec3 vWorld;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    float facing = max(dot(n, -uLightDir), 0.0);
    // Faces turned to the sun take its colour, faces turned away the ambient one: soft shading that no
    // theme's bright ambient can wash out. Glowing parts (alpha 0) keep their own colour.
    vec3 lit = vColor.rgb * mix(uAmbient, uLightColor, facing);
    fragColor = vec4(min(mix(vColor.rgb, lit, vColor.a), vec3(1.0)), 1.0);
}
)";

// The mesh's triangles over shared corners: equal positions become one vertex.
void Weld(const Mesh& mesh, std::vector<glm::vec3>& positions, std::vector<GLushort>& indices) {
    for (const MeshVertex& v : mesh.vertices) {
        size_t found = positions.size();
        for (size_t i = 0; i < positions.size(); ++i)
            if (glm::all(glm::lessThan(glm::abs(positions[i] - v.position), glm::vec3(1e-5f)))) found = i;
        if (found == positions.size()) positions.push_back(v.position);
        indices.push_back(static_cast<GLushort>(found));
    }
}

} // namespace

MeshBatch::~MeshBatch() {
    for (Shape& s : _shapes) {
        if (s.vao) glDeleteVertexArrays(1, &s.vao);
        if (s.vertices) glDeleteBuffers(1, &s.vertices);
        if (s.instances) glDeleteBuffers(1, &s.instances);
        if (s.indices) glDeleteBuffers(1, &s.indices);
    }
}

bool MeshBatch::Init(std::string& error) {
    if (!_program.Build(VERTEX, FRAGMENT, error)) return false;
    _uViewProj = _program.Uniform("uViewProj");
    _uLightDir = _program.Uniform("uLightDir");
    _uLightColor = _program.Uniform("uLightColor");
    _uAmbient = _program.Uniform("uAmbient");
    _uCameraPos = _program.Uniform("uCameraPos");
    for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
        Shape& s = _shapes[i];
        std::vector<glm::vec3> positions;
        std::vector<GLushort> indices;
        Weld(MeshBuilder::Build(static_cast<Primitive>(i)), positions, indices);
        s.indexCount = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3)),
                     positions.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
        glGenBuffers(1, &s.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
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
    for (const Shape& s : _shapes)
        n += s.queue.size();
    return n;
}

int MeshBatch::Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                    const Lighting& lighting) {
    int calls = 0;
    _program.Use();
    glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_uLightDir, 1, glm::value_ptr(lighting.direction));
    glUniform3fv(_uLightColor, 1, glm::value_ptr(lighting.color));
    glUniform3fv(_uAmbient, 1, glm::value_ptr(lighting.ambient));
    glUniform3fv(_uCameraPos, 1, glm::value_ptr(cameraPosition));
    for (Shape& s : _shapes) {
        if (s.queue.empty()) continue;
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.queue.size() * sizeof(Instance)),
                     s.queue.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(s.queue.size()));
        s.queue.clear();
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

} // namespace ostrel

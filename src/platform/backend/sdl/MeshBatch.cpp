/*
 * Draws many copies of a few primitive shapes with one instanced call per shape. Init builds the
 * shader and, for each primitive, a welded mesh with its vertex array and an instance buffer. Add
 * queues a matrix and colour under a shape, and Draw uploads each queue, draws it and empties it.
 * Shading is worked out once per corner and passed on flat, so Weld's choice of each triangle's
 * last corner decides which normal a face is lit with.
 */
#include "platform/backend/sdl/MeshBatch.h"

#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/vector_relational.hpp>

#include "platform/render/MeshBuilder.h"

namespace ostrel {

namespace {

// Locations 0 and 1 advance per corner, 2 to 6 per instance, and must match the pointers set in
// Init. As an example of the normals, a part stretched to twice its width along x has cofactors
// (1,0,0), (0,2,0) and (0,0,2), so a normal along (1,1,0) becomes (1,2,0). Turning n towards the
// camera also corrects the sign that a mirroring matrix would flip.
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
uniform vec3 uCameraPos;
flat out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    // The face's normal in the world: the cofactors of the part's matrix carry it over exactly, however
    // the part is stretched.
    vec3 x = aModel0.xyz, y = aModel1.xyz, z = aModel2.xyz;
    vec3 n = normalize(cross(y, z) * aNormal.x + cross(z, x) * aNormal.y + cross(x, y) * aNormal.z);
    if (dot(n, uCameraPos - world.xyz) < 0.0) n = -n;
    float facing = max(dot(n, -uLightDir), 0.0);
    // Faces turned to the sun take its colour, faces turned away the ambient one: soft shading that no
    // theme's bright ambient can wash out. Glowing parts (alpha 0) keep their own colour.
    vec3 lit = aColor.rgb * mix(uAmbient, uLightColor, facing);
    vColor = vec4(min(mix(aColor.rgb, lit, aColor.a), vec3(1.0)), 1.0);
    gl_Position = uViewProj * world;
}
)";

// Each face arrives shaded, once per corner: the rasteriser only fills its colour.
const char* FRAGMENT = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// This is also the vertex buffer's layout: Init takes its stride and offsets from this struct.
struct Corner {
    glm::vec3 position;
    glm::vec3 normal; // of the face whose triangles end at this corner, in the mesh's own space
};

// Compares each component by itself, not the distance between the points.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

// The mesh's triangles over shared corners. A flat output is taken from a triangle's last corner, so
// each triangle is turned (keeping its winding) to end at a corner that carries its face's normal and
// ends no triangle of another face; a corner is copied only where no such corner is left. That keeps the
// corners (the software vertex stage's work) near those of the fully shared mesh.
void Weld(const Mesh& mesh, std::vector<Corner>& corners, std::vector<GLushort>& indices) {
    // Runs parallel to corners, so every push to one needs a push to the other.
    std::vector<bool> ends; // whether some triangle ends at the corner
    for (size_t t = 0; t + 2 < mesh.vertices.size(); t += 3) {
        const glm::vec3 p[3] = {mesh.vertices[t].position, mesh.vertices[t + 1].position,
                                mesh.vertices[t + 2].position};
        const glm::vec3 normal = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        size_t at[3];
        int last = -1;
        for (int k = 0; k < 3; ++k) {
            // The value corners.size() stands for "not found yet". The first corner at this
            // position is taken, but one that already ends a triangle of the same face replaces
            // it, since it can end this triangle too.
            at[k] = corners.size();
            for (size_t i = 0; i < corners.size(); ++i) {
                if (!Near(corners[i].position, p[k], 1e-5f)) continue;
                if (at[k] == corners.size()) at[k] = i;
                if (ends[i] && Near(corners[i].normal, normal, 1e-4f)) {
                    at[k] = i;
                    last = k;
                }
            }
            if (at[k] == corners.size()) {
                corners.push_back({p[k], normal});
                ends.push_back(false);
            }
        }
        // With no such corner, a corner that ends nothing yet is claimed. For a flat quad split
        // into A B C and A C D, the first triangle claims A and the second finds A again, so four
        // corners serve both.
        for (int k = 0; k < 3 && last < 0; ++k)
            if (!ends[at[k]]) last = k;
        if (last < 0) {
            corners.push_back({p[0], normal});
            ends.push_back(false);
            at[0] = corners.size() - 1;
            last = 0;
        }
        // Overwriting the normal of a claimed corner harms no other triangle, because only the
        // last corner's normal reaches the screen.
        corners[at[last]].normal = normal;
        ends[at[last]] = true;
        // Rotates the triangle so that its chosen corner comes last: for last = 1 the order is 2,
        // 0, 1, which keeps the winding. The indices are 16-bit, so a shape must stay within 65536
        // corners.
        for (int k = 1; k <= 3; ++k)
            indices.push_back(static_cast<GLushort>(at[(last + k) % 3]));
    }
}

} // namespace

MeshBatch::~MeshBatch() {
    // Names are tested for 0 because a batch whose Init failed or never ran has nothing to delete.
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
        std::vector<Corner> corners;
        std::vector<GLushort> indices;
        // The primitive's numeric value is also its index in _shapes; Add relies on the same
        // mapping.
        Weld(MeshBuilder::Build(static_cast<Primitive>(i)), corners, indices);
        s.indexCount = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)),
                     corners.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Corner),
                              reinterpret_cast<void*>(offsetof(Corner, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner),
                              reinterpret_cast<void*>(offsetof(Corner, normal)));
        glGenBuffers(1, &s.indices);
        // The vertex array records this binding, so it must be made while s.vao is bound; Draw
        // then gets the indices by binding the array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.instances);
        // Each attribute pointer remembers the buffer bound when it is set, so the instance buffer
        // must be bound before locations 2 to 6 are described.
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        // A mat4 takes four vec4 attributes, here at byte offsets 0, 16, 32 and 48, so the matrix
        // must stay first in Instance.
        for (int column = 0; column < 4; ++column) {
            GLuint location = 2 + static_cast<GLuint>(column);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * static_cast<size_t>(column)));
            // A divisor of 1 moves on once per instance instead of once per corner.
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
    // A value outside the primitives is dropped silently, which keeps the index inside _shapes.
    if (i < 0 || i >= PRIMITIVE_COUNT) return;
    // The fourth component is the shader's blend between plain and lit colour: 1 takes the light,
    // 0 glows.
    _shapes[i].queue.push_back({model, glm::vec4(color, lit ? 1.0f : 0.0f)});
}

size_t MeshBatch::queued() const {
    size_t n = 0;
    for (const Shape& s : _shapes)
        n += s.queue.size();
    return n;
}

// Returns the number of draw calls, one per shape with queued parts. The queues are empty
// afterwards, so parts needed for another view must be added again.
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
        // The vertex array does not restore the GL_ARRAY_BUFFER binding, so the upload needs this
        // explicit bind to reach the right shape's buffer.
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.queue.size() * sizeof(Instance)),
                     s.queue.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(s.queue.size()));
        s.queue.clear();
        ++calls;
    }
    // Unbound so that a later index buffer binding elsewhere cannot replace the one stored in the
    // last shape's vertex array.
    glBindVertexArray(0);
    return calls;
}

} // namespace ostrel

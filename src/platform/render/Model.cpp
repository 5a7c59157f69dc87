/*
 * Derives a model's matrices and its axis-aligned box at rest from its parts; size and shadow
 * radius read that box, so they are as current as the last Prepare.
 */
#include "platform/render/Model.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Math3D.h"

namespace ostrel {

float Model::footprintRadius() const {
    glm::vec3 s = size();
    return 0.5f * std::max(s.x, s.z);
}

glm::mat4 Model::PartMatrix(const ModelPart& part) {
    glm::mat4 m = glm::translate(glm::mat4(1), part.position);
    m *= glm::mat4_cast(EulerToQuat(part.rotation));
    return glm::scale(m, part.scale);
}

void Model::Prepare() {
    partMatrices.clear();
    if (parts.empty()) {
        boundsMin = boundsMax = glm::vec3(0);
        return;
    }
    boundsMin = glm::vec3(1e9f);
    boundsMax = glm::vec3(-1e9f);
    for (const ModelPart& part : parts) {
        glm::mat4 m = PartMatrix(part);
        partMatrices.push_back(m);
        // Bits 0, 1 and 2 choose the signs of x, y and z: corner 5 is (0.5, -0.5, 0.5). Rotation
        // can make any corner the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f);
            glm::vec3 p = glm::vec3(m * glm::vec4(local, 1));
            boundsMin = glm::min(boundsMin, p);
            boundsMax = glm::max(boundsMax, p);
        }
    }
}

} // namespace ostrel

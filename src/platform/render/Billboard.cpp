/*
 * Copies the main camera's rotation to the object each LateUpdate, or only its heading when
 * upright.
 */
#include "platform/render/Billboard.h"

#include <glm/geometric.hpp>

#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"

namespace ostrel {

void Billboard::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    glm::quat facing = camera->transform()->rotation();
    if (keepUpright) {
        glm::vec3 forward = facing * kForward;
        // Flattening can leave almost no length, so the check below must come before normalize.
        forward.y = 0;
        if (glm::length(forward) < 1e-4f) return; // looking straight down: no upright facing exists
        facing = LookRotation(glm::normalize(forward), kUp);
    }
    transform()->SetRotation(facing);
}

} // namespace ostrel

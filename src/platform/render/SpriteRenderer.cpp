#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace ostrel {

glm::vec2 SpriteRenderer::worldBoundsSize() const {
    glm::vec3 scale = transform()->lossyScale();
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

} // namespace ostrel

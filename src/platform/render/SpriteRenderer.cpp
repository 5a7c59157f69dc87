/*
 * Keeps the sprite listed in the render world while it is enabled, and derives its world size from
 * the object's scale.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace ostrel {

void SpriteRenderer::OnEnable() {
    RenderWorld::Get().Add(this);
}

void SpriteRenderer::OnDisable() {
    // Find rather than Get, so leaving never creates a render world.
    if (RenderWorld* world = RenderWorld::Find()) world->Remove(this);
}

glm::vec2 SpriteRenderer::worldBoundsSize() const {
    glm::vec3 scale = transform()->lossyScale();
    // Mirroring by a negative scale must not give a negative size: width 2 at scale -3 is 6.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

} // namespace ostrel

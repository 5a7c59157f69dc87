#include "platform/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace ostrel {

void MeshRenderer::Fields(FieldVisitor& v) {
    v("mesh", mesh);
    v("color", color);
    v("castShadows", castShadows);
    v("faceMotion", faceMotion);
}

void MeshRenderer::OnEnable() {
    _hasLast = false;
    _motion = glm::vec3(0);
    RenderWorld::Get().Add(this);
}

void MeshRenderer::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find()) world->Remove(this);
}

bool MeshRenderer::MotionDirection(glm::vec3& direction) {
    glm::vec3 now = transform()->position();
    // A step below a millimetre keeps the last facing, so a projectile that pauses keeps its heading.
    if (_hasLast && glm::length(now - _lastPosition) > 1e-3f) _motion = glm::normalize(now - _lastPosition);
    _lastPosition = now;
    _hasLast = true;
    direction = _motion;
    return glm::length(_motion) > 0.5f;
}

} // namespace ostrel

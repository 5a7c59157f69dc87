/*
 * Keeps a light registered with the render world while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace ostrel {

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
}

void Light::OnEnable() {
    RenderWorld::Get().Add(this);
}

void Light::OnDisable() {
    // Find may return null; then there is nothing to leave.
    if (RenderWorld* world = RenderWorld::Find()) world->Remove(this);
}

} // namespace ostrel

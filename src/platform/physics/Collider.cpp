#include "platform/physics/Collider.h"

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace ostrel {

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v.InRange("center", center, -1e4, 1e4);
}

void Collider::OnEnable() {
    Engine::Current().GetService<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    // Never makes a world just to leave it (an engine shutting down tears its scenes down first).
    if (Engine* engine = Engine::TryCurrent())
        if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->Unregister(*this);
}

PhysicsShape Collider::WorldShape() const {
    return ShapeFromMatrix(transform()->localToWorldMatrix());
}

Collider::WorldFrame Collider::FrameFromMatrix(const glm::mat4& m) const {
    WorldFrame f;
    f.origin = glm::vec3(m * glm::vec4(center, 1));
    glm::quat fallback{1, 0, 0, 0};
    bool haveFallback = false;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 column(m[i]);
        float length = glm::length(column);
        f.scale[i] = length;
        if (length > 1e-12f) {
            f.axis[i] = column / length;
            continue;
        }
        // A zero scale (objects grow from nothing) flattens the volume; its direction still comes from
        // the rotation so a flat box keeps its orientation.
        if (!haveFallback) {
            fallback = transform()->rotation();
            haveFallback = true;
        }
        glm::vec3 unit(0);
        unit[i] = 1;
        f.axis[i] = fallback * unit;
    }
    return f;
}

} // namespace ostrel

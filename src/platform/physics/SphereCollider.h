#pragma once
#include "platform/physics/Collider.h"

namespace ostrel {

/// A ball around `center`. Its world radius is `radius` times the largest of the object's world scales.
class SphereCollider : public Collider {
public:
    float radius = 0.5f; ///< in the object's local units

    /// Editor fields: isTrigger, center, radius.
    void Fields(FieldVisitor& v) override;
    PhysicsShape ShapeFromMatrix(const glm::mat4& localToWorld) const override;

protected:
    glm::vec4 ShapeSettings() const override { return glm::vec4(radius, 0, 0, 0); }
};

} // namespace ostrel

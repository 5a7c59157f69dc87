#pragma once
#include "platform/physics/Collider.h"

namespace ostrel {

/// A box around `center`, `size` long along the object's local axes, turned and scaled with the object.
/// A size of zero along one axis makes a flat plate (floors, 2D sprites).
class BoxCollider : public Collider {
public:
    glm::vec3 size{1, 1, 1}; ///< full lengths along the local axes

    /// Editor fields: isTrigger, center, size.
    void Fields(FieldVisitor& v) override;
    PhysicsShape ShapeFromMatrix(const glm::mat4& localToWorld) const override;

protected:
    glm::vec4 ShapeSettings() const override { return glm::vec4(size, 0); }
};

} // namespace ostrel

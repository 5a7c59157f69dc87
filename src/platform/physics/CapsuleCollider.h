#pragma once
#include "platform/core/EnumTable.h"
#include "platform/physics/Collider.h"

namespace ostrel {

/// The local axis a capsule stands along.
OSTREL_ENUM(CapsuleDirection, X, Y, Z)

/// A capsule around `center`: `height` is its whole length along `direction`, caps included, and
/// `radius` the radius of its cylinder and caps (a height below two radii gives a ball). In the world
/// the height scales with the object's scale along that axis and the radius with the larger of the
/// other two.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;                              ///< of the cylinder and the caps
    float height = 2.0f;                              ///< end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y; ///< the local axis of the length

    /// Editor fields: isTrigger, center, radius, height, direction.
    void Fields(FieldVisitor& v) override;
    PhysicsShape ShapeFromMatrix(const glm::mat4& localToWorld) const override;

protected:
    glm::vec4 ShapeSettings() const override {
        return glm::vec4(radius, height, static_cast<float>(direction), 0);
    }
};

} // namespace ostrel

#pragma once
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/PhysicsShape.h"

namespace ostrel {

/// Base of the colliders: a volume that follows its object's transform and takes part in trigger
/// contacts and physics queries while it is enabled on an active object. There are no rigid bodies:
/// objects are moved by navigation, tweens and transform writes, and the physics world reads each
/// collider's pose from its transform every step and at every query. Subclasses that override
/// OnEnable or OnDisable must call these versions.
class Collider : public Component {
public:
    /// A trigger volume. A contact needs at least one trigger in the pair; queries see both kinds.
    bool isTrigger = false;
    /// Middle of the volume in the object's local space.
    glm::vec3 center{0};

    /// Editor fields: isTrigger, center (the enabled flag is the component's own).
    void Fields(FieldVisitor& v) override;
    /// Joins the current engine's physics world.
    void OnEnable() override;
    /// Leaves the physics world; its contacts end, so enabling it again while overlapping begins them anew.
    void OnDisable() override;

    /// The volume in world space for a given local-to-world matrix, scale included.
    virtual PhysicsShape ShapeFromMatrix(const glm::mat4& localToWorld) const = 0;
    /// The volume in world space where the transform stands now.
    PhysicsShape WorldShape() const;
    /// World bounds where the transform stands now.
    Aabb bounds() const { return WorldShape().Bounds(); }
    /// True while the physics world counts the collider (enabled, on an active object).
    bool IsRegistered() const { return _registration != 0; }

protected:
    /// A local frame taken apart: the world position of `center`, the unit world directions of the
    /// local axes and the world length of one local unit along each.
    struct WorldFrame {
        glm::vec3 origin{0};
        glm::vec3 axis[3];
        glm::vec3 scale{1};
    };
    /// Takes a local-to-world matrix apart around `center` (a zero scale keeps the rotation's axes).
    WorldFrame FrameFromMatrix(const glm::mat4& localToWorld) const;
    /// The subclass's own settings that the volume depends on besides `center` (radius, size…): the
    /// physics world keeps a volume while these, `center` and the world pose stay the same.
    virtual glm::vec4 ShapeSettings() const = 0;

private:
    friend class PhysicsWorld;
    // The volume of the physics world's last step and what it was taken from.
    struct KeptShape {
        PhysicsShape shape;
        Aabb bounds;
        glm::vec3 center{0};
        glm::vec4 settings{0};
        bool valid = false;
    };
    KeptShape _kept;
    uint32_t _registration = 0; // this registration's number in the world; 0 when not registered
    uint32_t _slot = 0;         // index in the world's collider list
};

} // namespace ostrel

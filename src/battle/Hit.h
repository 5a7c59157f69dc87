#pragma once
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace ostrel {

/// A way of dealing a hit at a point, for a template that wants one; nothing in the battle calls it.
class Hit : public Component {
public:
    /// Damage of the hit.
    float Damage = 0;

    /// Editor field "Damage".
    void Fields(FieldVisitor& v) override { v.InRange("Damage", Damage, 0, 1e6); }
    /// Deals the hit at `hitPos`.
    virtual void OnHit(const glm::vec3& hitPos) = 0;
};

} // namespace ostrel

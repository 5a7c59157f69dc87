#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

class UnitController;

/// An area hit for a template that wants one (nothing in the battle calls it): every enemy of the
/// component's own unit within AoESize of a point takes the damage, with an effect and a sound.
class HitCircularAoE : public Component {
public:
    /// Colliders one hit looks at, at most.
    static constexpr int MAX_COLLIDERS = 30;

    /// Pool entry of the effect.
    std::string PSName;
    /// Radius of the hit.
    float AoESize = 2;

    /// Editor fields "PSName" and "AoESize".
    void Fields(FieldVisitor& v) override;
    /// Finds the unit's controller.
    void Awake() override;
    /// Hurts the enemies around `hitPos` by `damage`, then shows the effect and tries a sound.
    void OnHit(const glm::vec3& hitPos, float damage);

private:
    Ref<UnitController> _controller;
};

} // namespace ostrel

#pragma once
#include "battle/Hit.h"
#include "platform/core/Ref.h"

namespace ostrel {

class UnitController;

/// A hit on the component's own unit, whatever the position, with one of that unit's attack sounds.
class HitStandard : public Hit {
public:
    /// Finds the unit's controller.
    void Awake() override;
    /// The own unit takes Damage; the position is not read.
    void OnHit(const glm::vec3& hitPos) override;

private:
    Ref<UnitController> _controller;
};

} // namespace ostrel

#include "battle/BombProjectile.h"

#include "battle/UnitController.h"
#include "platform/core/Engine.h"

namespace ostrel {

void BombProjectile::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    v("Speed", Speed);
    v("YMovementCurve", YMovementCurve);
    v("PSName", PSName);
    v.NonNegative("AoESize", AoESize);
}

void BombProjectile::Start() {
    Launch(&YMovementCurve, [this] {
        // The centre is the recorded point at its own height, though the flight ended at height 0.
        OnHit(TargetPos());
        Destroy(gameObject());
    });
}

void BombProjectile::OnHit(const glm::vec3& hitPos) {
    Explode(hitPos, glm::vec3(-90, 0, 0));
}

} // namespace ostrel

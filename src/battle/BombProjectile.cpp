#include "battle/BombProjectile.h"

#include "battle/UnitController.h"
#include "platform/core/Engine.h"

namespace ostrel {

void BombProjectile::Fields(FieldVisitor& v) {
    v.InRange("Damage", Damage, 0, 1e6);
    v.InRange("Speed", Speed, 0, 100);
    v("YMovementCurve", YMovementCurve);
    v("PSName", PSName);
    v.InRange("AoESize", AoESize, 0, 100);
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

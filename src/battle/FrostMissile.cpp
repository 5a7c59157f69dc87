/*
 * Flies without a height curve and passes the freeze to the shared explosion as an extra step for
 * each enemy.
 */
#include "battle/FrostMissile.h"

#include "battle/UnitController.h"
#include "platform/core/Engine.h"

namespace ostrel {

void FrostMissile::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    v("Speed", Speed);
    v("FreezeTime", FreezeTime);
    v("PSName", PSName);
    v.NonNegative("AoESize", AoESize);
}

void FrostMissile::Start() {
    Launch(nullptr, [this] {
        // The explosion comes before Destroy because it reads this missile's own fields.
        OnHit(TargetPos());
        Destroy(gameObject());
    });
}

void FrostMissile::OnHit(const glm::vec3& hitPos) {
    Explode(hitPos, glm::vec3(90, 0, 0), [this](UnitController& enemy) { enemy.Freeze(FreezeTime); });
}

} // namespace ostrel

/*
 * Launches the missile without a height curve and, when the flight ends, explodes it at the
 * recorded point before destroying it.
 */
#include "battle/FrostMissile.h"

#include "battle/UnitController.h"
#include "platform/core/Engine.h"

namespace ostrel {

void FrostMissile::Fields(FieldVisitor& v) {
    v.InRange("Damage", Damage, 0, 1e6);
    v.InRange("Speed", Speed, 0, 100);
    v.InRange("FreezeTime", FreezeTime, 0, 3600);
    v("PSName", PSName);
    v.InRange("AoESize", AoESize, 0, 100);
}

void FrostMissile::Start() {
    Launch(nullptr, [this] {
        OnHit(TargetPos());
        Destroy(gameObject());
    });
}

void FrostMissile::OnHit(const glm::vec3& hitPos) {
    // Explode calls this for each enemy after damaging it.
    Explode(hitPos, glm::vec3(90, 0, 0), [this](UnitController& enemy) { enemy.Freeze(FreezeTime); });
}

} // namespace ostrel

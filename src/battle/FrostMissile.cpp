#include "battle/FrostMissile.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BattleEffects.h"
#include "battle/UnitController.h"
#include "battle/UnitOverlap.h"
#include "platform/core/Engine.h"

namespace ostrel {

void FrostMissile::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    v("Speed", Speed);
    v("FreezeTime", FreezeTime);
    v("PSName", PSName);
    v("AoESize", AoESize);
}

void FrostMissile::Start() {
    Launch(nullptr, [this] {
        OnHit(TargetPos());
        Destroy(gameObject());
    });
}

void FrostMissile::OnHit(const glm::vec3& hitPos) {
    for (UnitController* enemy :
         UnitOverlap::Enemies(hitPos, AoESize, MAX_COLLIDERS, _shooter.playerSide, _shooter.instanceId)) {
        enemy->ReceiveDamage(Damage);
        enemy->Freeze(FreezeTime);
    }
    BattleEffects::SpawnAndPlay(PSName, hitPos, glm::vec3(90, 0, 0));
    BattleAudioSystem::TryPlaying(_shooter.attackSounds);
}

} // namespace ostrel

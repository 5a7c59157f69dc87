/*
 * Resolves an explosion from the stored shooter record: damage to each enemy found, then one
 * effect and one attempt at a sound, both of which happen even when nobody was in range.
 */
#include "battle/ExplodingProjectile.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BattleEffects.h"
#include "battle/UnitController.h"
#include "battle/UnitOverlap.h"

namespace ostrel {

void ExplodingProjectile::Explode(const glm::vec3& hitPos, const glm::vec3& effectEuler,
                                  const std::function<void(UnitController&)>& alsoOnEach) {
    for (UnitController* enemy :
         UnitOverlap::Enemies(hitPos, AoESize, MAX_COLLIDERS, _shooter.playerSide, _shooter.instanceId)) {
        enemy->ReceiveDamage(Damage);
        // An empty std::function throws when called, hence the test.
        if (alsoOnEach) alsoOnEach(*enemy);
    }
    BattleEffects::SpawnAndPlay(PSName, hitPos, effectEuler);
    BattleAudioSystem::TryPlaying(_shooter.attackSounds);
}

} // namespace ostrel

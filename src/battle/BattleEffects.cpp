/*
 * Wraps the scene's game pool, which is looked up afresh on each call, so callers need not hold or
 * test it themselves. Copies come from the pool and go back to it through Despawn.
 */
#include "battle/BattleEffects.h"

#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "shell/GamePool.h"

namespace ostrel {

GameObject* BattleEffects::Spawn(const std::string& name, const glm::vec3& position,
                                 const glm::vec3& eulerRotation) {
    GamePool* pool = GamePool::Instance();
    if (!pool) {
        Log::Error("No GamePool in the scene: effect " + name + " not shown");
        return nullptr;
    }
    return pool->Spawn(name, position, eulerRotation);
}

GameObject* BattleEffects::SpawnAndPlay(const std::string& name, const glm::vec3& position,
                                        const glm::vec3& eulerRotation) {
    GameObject* copy = Spawn(name, position, eulerRotation);
    // Spawn may return null, and a copy without a particle system on its own object is returned
    // without being played.
    if (copy)
        if (ParticleSystem* effect = copy->GetComponent<ParticleSystem>()) effect->Play(true);
    return copy;
}

void BattleEffects::Despawn(GameObject* copy) {
    if (!copy) return;
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(copy);
}

} // namespace ostrel

#pragma once
#include <string>

#include <glm/vec3.hpp>

namespace ostrel {

class GameObject;

/// The battle's way to the game pool's short-lived effects.
class BattleEffects {
public:
    /// A copy of the pooled effect `name` at a world position with a rotation in Euler degrees, or null
    /// (one log line) when the scene has no game pool or the pool no such entry.
    static GameObject* Spawn(const std::string& name, const glm::vec3& position,
                             const glm::vec3& eulerRotation = {});
    /// Spawns like Spawn, then plays the copy's particle effect with its children.
    static GameObject* SpawnAndPlay(const std::string& name, const glm::vec3& position,
                                    const glm::vec3& eulerRotation = {});
    /// Gives a copy back to the game pool; nothing for null or when the pool has gone.
    static void Despawn(GameObject* copy);
};

} // namespace ostrel

/*
 * Sets a deadline at each spawn and despawns once game time passes it: spawned at 12 s with a
 * LifeTime of 5, it goes after 17 s.
 */
#include "shell/GenericPoolable.h"

#include "platform/core/Time.h"
#include "shell/GamePool.h"

namespace ostrel {

void GenericPoolable::OnSpawned() {
    PoolableObject::OnSpawned();
    timer = Time::timeAsDouble() + LifeTime;
}

void GenericPoolable::Update() {
    if (Time::timeAsDouble() > timer)
        if (GamePool* pool = GamePool::Instance()) pool->Despawn(gameObject());
}

} // namespace ostrel

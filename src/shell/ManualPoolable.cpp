/*
 * Returns this object to the game pool; without a live pool nothing happens.
 */
#include "shell/ManualPoolable.h"

#include "shell/GamePool.h"

namespace ostrel {

void ManualPoolable::Despawn() {
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(gameObject());
}

} // namespace ostrel

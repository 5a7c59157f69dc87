/*
 * Follows a target by copying its position alone, and hands the effect back through Despawn once
 * the reference is empty.
 */
#include "shell/FollowingPoolable.h"

#include "shell/GamePool.h"

namespace ostrel {

void FollowingPoolable::Update() {
    Transform* target = Target.Get();
    if (!target) {
        Despawn();
        return;
    }
    transform()->SetPosition(target->position());
}

void FollowingPoolable::Despawn() {
    if (GamePool* pool = GamePool::Instance()) pool->Despawn(gameObject());
}

} // namespace ostrel

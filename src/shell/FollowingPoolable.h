#pragma once
#include "platform/core/Transform.h"
#include "shell/PoolableObject.h"

namespace ostrel {

/// A pooled effect that follows a target every frame and goes back to the game pool once the target
/// is gone (never set or destroyed).
class FollowingPoolable : public PoolableObject {
public:
    Ref<Transform> Target;

    void Fields(FieldVisitor& v) override {
        PoolableObject::Fields(v);
        v("Target", Target);
    }
    void Update() override;
    /// Gives this copy back to the game pool.
    void Despawn();
};

} // namespace ostrel

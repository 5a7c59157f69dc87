#pragma once
#include "shell/PoolableObject.h"

namespace ostrel {

/// A pooled object whose owner decides when it goes back to the game pool.
class ManualPoolable : public PoolableObject {
public:
    /// Gives this copy back to the game pool.
    void Despawn();
};

} // namespace ostrel

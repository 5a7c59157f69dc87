#pragma once
#include "shell/PoolableObject.h"

namespace ostrel {

/// A pooled effect that goes back to the game pool by itself once its lifetime (game time) is over.
class GenericPoolable : public PoolableObject {
public:
    float LifeTime = 5;

    void Fields(FieldVisitor& v) override {
        PoolableObject::Fields(v);
        v.InRange("LifeTime", LifeTime, 0, 3600);
    }
    void OnSpawned() override;
    void Update() override;

private:
    double timer = 0;
};

} // namespace ostrel

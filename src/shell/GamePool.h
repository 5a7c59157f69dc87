#pragma once
#include "shell/ObjectPool.h"

namespace ostrel {

/// The pool of the game's short-lived effects (deaths, hits, flames, frost, explosions, coins), from
/// the content folder "GamePoolPrefabs". An idle copy is deactivated, or parked at (10000, 10000, 0)
/// when its template says `poolDeactivation` false.
class GamePool : public ObjectPool<GamePool> {
public:
    static constexpr const char* TARGET_DIR = "GamePoolPrefabs";

protected:
    const char* TargetDir() const override { return TARGET_DIR; }
    bool UsesTemplateDeactivation() const override { return true; }
    bool KeepsEmptyEntries() const override { return false; }
    void DeactivateCopy(PoolObject& record) override;
    void ActivateCopy(PoolObject& record) override;
    void AfterCreate(PoolObject& record) override;
};

} // namespace ostrel

#pragma once
#include "shell/ObjectPool.h"

namespace ostrel {

/// A second pool over the content folder "MenuPoolPrefabs": idle copies wait, deactivated, under the
/// pool's own object and are detached to the scene root when handed out.
class MenuPool : public ObjectPool<MenuPool> {
public:
    static constexpr const char* TARGET_DIR = "MenuPoolPrefabs";

protected:
    const char* TargetDir() const override { return TARGET_DIR; }
    bool UsesTemplateDeactivation() const override { return false; }
    bool KeepsEmptyEntries() const override { return true; }
    void DeactivateCopy(PoolObject& record) override;
    void ActivateCopy(PoolObject& record) override;
};

} // namespace ostrel

/*
 * Hooks for ObjectPool: a copy keeps its world position both ways, and is made active before it
 * leaves the pool's object.
 */
#include "shell/MenuPool.h"

namespace ostrel {

void MenuPool::DeactivateCopy(PoolObject& record) {
    record.gob->transform()->SetParent(transform(), true);
    if (record.deactivation) record.gob->SetActive(false);
}

void MenuPool::ActivateCopy(PoolObject& record) {
    record.gob->SetActive(true);
    record.gob->transform()->SetParent(nullptr, true);
}

} // namespace ostrel

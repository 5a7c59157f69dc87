/*
 * Hides idle copies in one of two ways, picked by the record's deactivation flag.
 */
#include "shell/GamePool.h"

namespace ostrel {

void GamePool::DeactivateCopy(PoolObject& record) {
    GameObject* gob = record.gob.Get();
    if (record.deactivation)
        gob->SetActive(false);
    else
        gob->transform()->SetPosition({10000, 10000, 0});
}

void GamePool::ActivateCopy(PoolObject& record) {
    if (record.deactivation) record.gob->SetActive(true);
}

void GamePool::AfterCreate(PoolObject& record) {
    // ActivateCopy skips parked copies, so one created inactive would otherwise stay that way.
    if (!record.deactivation && record.gob && !record.gob->activeSelf()) record.gob->SetActive(true);
}

} // namespace ostrel

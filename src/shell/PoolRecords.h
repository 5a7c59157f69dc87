#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "shell/PoolableObject.h"

namespace ostrel {

/// One usable pooled template.
struct PoolEntry {
    Ref<GameObject> templateObject;
    std::string templateName; // the pool's key
    int preloadCount = 0;
    int uniqueID = 0; // 1-based position in the loaded folder
    bool deactivation = true;
};

/// One copy made by a pool.
struct PoolObject {
    PoolObject(int id, GameObject* copy) : uniqueID(id), gob(copy), gobName(copy ? copy->GetName() : "") {}
    Ref<PoolableObject> poolableObject;
    int uniqueID;
    Ref<GameObject> gob;
    bool ready = true; // idle in the pool
    std::string gobName;
    bool deactivation = true;
};

} // namespace ostrel

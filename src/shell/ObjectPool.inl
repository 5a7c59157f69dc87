// Template definitions of ObjectPool; included by ObjectPool.h only.
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"

namespace ostrel {

template <class Self> void ObjectPool<Self>::Initialize() {
    std::string dir = TargetDir();
    Log::Info("Loading " + dir + " from Resources, path: " + dir);
    std::vector<PoolableObject*> templates = Resources::LoadAll<PoolableObject>(dir);
    for (size_t i = 0; i < templates.size(); ++i) {
        PoolEntry entry;
        entry.uniqueID = static_cast<int>(i) + 1;
        entry.templateObject = templates[i]->gameObject();
        entry.templateName = templates[i]->gameObject()->GetName();
        entry.preloadCount = templates[i]->poolCount;
        entry.deactivation = UsesTemplateDeactivation() ? templates[i]->poolDeactivation : true;
        if (entry.preloadCount <= 0 && !KeepsEmptyEntries()) continue;
        if (ENTRIES.count(entry.templateName)) {
            // One bad template must not cost the rest of the folder.
            Log::Error("Duplicate pool template name " + entry.templateName + " in " + dir + "; skipped");
            continue;
        }
        const PoolEntry& stored = ENTRIES.emplace(entry.templateName, entry).first->second;
        for (int n = 0; n < stored.preloadCount; ++n)
            CreateFromEntry(stored);
    }
    Log::Info("Loaded " + dir + ": " + std::to_string(templates.size()));
}

template <class Self> PoolObject& ObjectPool<Self>::CreateFromEntry(const PoolEntry& entry) {
    GameObject* copy = Instantiate(entry.templateObject.Get(), glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (copy) copy->SetName(entry.templateName);
    std::deque<PoolObject>& list = POOL[entry.uniqueID];
    list.emplace_back(entry.uniqueID, copy);
    PoolObject& record = list.back();
    record.deactivation = entry.deactivation;
    record.poolableObject = copy ? copy->GetComponent<PoolableObject>() : nullptr;
    if (!record.poolableObject) Log::Error("The class doesnt extend PoolableObject! " + record.gobName);
    Deactivate(record);
    AfterCreate(record);
    if (copy) INSTANCE_IDS[copy->GetInstanceID()] = entry.uniqueID;
    return record;
}

template <class Self> PoolObject* ObjectPool<Self>::TakeIdle(const std::string& templateName) {
    auto entryIt = ENTRIES.find(templateName);
    auto listIt = entryIt == ENTRIES.end() ? POOL.end() : POOL.find(entryIt->second.uniqueID);
    if (entryIt == ENTRIES.end() || listIt == POOL.end() || listIt->second.empty()) {
        Log::Error("Pool " + std::string(TargetDir()) + " has no template named " + templateName);
        return nullptr;
    }
    for (PoolObject& record : listIt->second)
        if (record.ready && record.gob) return &record;
    if (!expandIfNeeded || !FindAnyCopy(templateName)) return nullptr;
    return &CreateFromEntry(entryIt->second);
}

template <class Self> GameObject* ObjectPool<Self>::Spawn(const std::string& templateName) {
    PoolObject* record = TakeIdle(templateName);
    if (!record) return nullptr;
    Activate(*record);
    return record->gob.Get();
}

template <class Self>
GameObject* ObjectPool<Self>::Spawn(const std::string& templateName, const glm::vec3& position,
                                    const glm::vec3& rotation, Transform* targetParent) {
    PoolObject* record = TakeIdle(templateName);
    GameObject* gob = record ? record->gob.Get() : nullptr;
    if (!gob) return nullptr;
    gob->transform()->SetPosition(position);
    gob->transform()->SetRotation(EulerToQuat(rotation));
    Activate(*record);
    if (targetParent) gob->transform()->SetParent(targetParent, true);
    return gob;
}

template <class Self>
GameObject* ObjectPool<Self>::Spawn(const std::string& templateName, Transform* targetParent) {
    GameObject* gob = Spawn(templateName);
    if (gob && targetParent) gob->transform()->SetParent(targetParent, true);
    return gob;
}

template <class Self> void ObjectPool<Self>::Despawn(GameObject* gob) {
    if (!gob) return;
    auto idIt = INSTANCE_IDS.find(gob->GetInstanceID());
    if (idIt == INSTANCE_IDS.end()) {
        Log::Error("Pool " + std::string(TargetDir()) + " did not make " + gob->GetName() +
                   "; not despawned");
        return;
    }
    for (PoolObject& record : POOL[idIt->second]) {
        if (record.gob.Get() != gob) continue;
        if (!record.ready) Deactivate(record);
        return;
    }
}

template <class Self> void ObjectPool<Self>::Despawn(Transform* transform) {
    if (transform) Despawn(transform->gameObject());
}

template <class Self> void ObjectPool<Self>::Activate(PoolObject& record) {
    if (!record.gob) return;
    ActivateCopy(record);
    record.ready = false;
    if (PoolableObject* p = record.poolableObject.Get()) p->OnSpawned();
}

template <class Self> void ObjectPool<Self>::Deactivate(PoolObject& record) {
    GameObject* gob = record.gob.Get();
    if (!gob) return;
    if (!gob->activeInHierarchy()) gob->SetActive(true);
    if (PoolableObject* p = record.poolableObject.Get()) p->OnDespawned();
    DeactivateCopy(record);
    record.ready = true;
}

template <class Self> PoolObject* ObjectPool<Self>::FindAnyCopy(const std::string& templateName) {
    auto entryIt = ENTRIES.find(templateName);
    if (entryIt == ENTRIES.end()) return nullptr;
    auto listIt = POOL.find(entryIt->second.uniqueID);
    return listIt == POOL.end() || listIt->second.empty() ? nullptr : &listIt->second.front();
}

template <class Self>
const std::deque<PoolObject>* ObjectPool<Self>::CopiesOf(const std::string& templateName) const {
    auto entryIt = ENTRIES.find(templateName);
    if (entryIt == ENTRIES.end()) return nullptr;
    auto listIt = POOL.find(entryIt->second.uniqueID);
    return listIt == POOL.end() ? nullptr : &listIt->second;
}

} // namespace ostrel

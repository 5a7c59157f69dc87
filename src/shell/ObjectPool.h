#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "shell/PoolRecords.h"
#include "shell/SceneSingleton.h"

namespace ostrel {

class Transform;

/// The shared workings of the game pool and the menu pool: the templates of one content folder,
/// copies made in advance, handed out by template name and given back, growing by one copy whenever
/// every copy is in use. A copy carries its template's name. Unknown names and foreign objects are a
/// logged error and no change (the caller goes on with its other steps).
template <class Self> class ObjectPool : public SceneSingleton<Self> {
public:
    void Awake() override {
        SceneSingleton<Self>::Awake();
        Initialize();
    }

    /// Loads the folder and makes the copies (called once, when the pool is created).
    void Initialize();

    /// An idle copy of the named template, now handed out; null on an unknown name.
    GameObject* Spawn(const std::string& templateName);
    GameObject* Spawn(const GameObject* templateObject) {
        return templateObject ? Spawn(templateObject->GetName()) : nullptr;
    }
    /// Spawns the copy at a world position with a rotation from Euler degrees, under `targetParent`
    /// (keeping the world position) when given. The copy is placed before it wakes, so an effect that
    /// plays on waking starts where it was asked for, not where the copy last stood.
    GameObject* Spawn(const std::string& templateName, const glm::vec3& position, const glm::vec3& rotation,
                      Transform* targetParent = nullptr);
    /// Spawns and puts the copy under `targetParent`, keeping its world position.
    GameObject* Spawn(const std::string& templateName, Transform* targetParent);
    GameObject* SpawnEnemy(const std::string& templateName) { return Spawn(templateName); }

    /// Gives a copy back; giving an idle copy back again changes nothing.
    void Despawn(GameObject* gob);
    void Despawn(Transform* transform);

    /// Hands a record out.
    void Activate(PoolObject& record);

    /// Copies made so far of a template (for tests and tools).
    const std::deque<PoolObject>* CopiesOf(const std::string& templateName) const;

protected:
    // The points where the two pools differ.
    virtual const char* TargetDir() const = 0;
    virtual bool UsesTemplateDeactivation() const = 0; // else always true
    virtual bool KeepsEmptyEntries() const = 0;        // poolCount <= 0 still makes an entry
    virtual void DeactivateCopy(PoolObject& record) = 0;
    virtual void ActivateCopy(PoolObject& record) = 0;
    virtual void AfterCreate(PoolObject& record) { (void)record; }

private:
    PoolObject& CreateFromEntry(const PoolEntry& entry);
    void Deactivate(PoolObject& record);
    PoolObject* FindAnyCopy(const std::string& templateName);
    /// An idle record of the named template (a new one when all are in use), not yet handed out.
    PoolObject* TakeIdle(const std::string& templateName);

    bool expandIfNeeded = true;
    std::map<int, std::deque<PoolObject>> POOL; // a deque keeps records in place while a hook spawns more
    std::map<int, int> INSTANCE_IDS;
    std::map<std::string, PoolEntry> ENTRIES;
};

} // namespace ostrel

#include "shell/ObjectPool.inl"

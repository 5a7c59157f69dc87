/*
 * Makes live copies of object trees, either one object at a time or a whole scene from its stored
 * template. Both paths clone first, attach the copies to their owner, and activate last, so that
 * hooks run on objects already in place. The public overloads differ only in the parent and pose
 * they pass to Place.
 */
#include "platform/core/Instantiate.h"

#include "platform/core/Cloner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace ostrel {

namespace {

// Position and rotation come as a pair: rotation is dereferenced whenever position is given, so a
// caller passes both or neither. With neither, and keepWorld false, the copy is left with its
// cloned local placement.
GameObject* Place(const GameObject* original, Transform* parent, bool keepWorld, const glm::vec3* position,
                  const glm::quat* rotation) {
    if (!original) {
        Log::Error("Instantiate called with no original");
        return nullptr;
    }
    if (parent && parent->gameObject()->IsTemplate()) {
        Log::Error("Instantiate cannot put a copy under template " + parent->GetName());
        return nullptr;
    }
    Engine& engine = Engine::Current();
    Cloner cloner;
    std::unique_ptr<GameObject> copy = std::move(cloner.Clone({original}).front());
    copy->SetName(original->GetName() + "(Clone)");
    // This pointer stays valid after the copy is moved below, because the move transfers ownership
    // and not the object itself.
    Transform* t = copy->transform();
    glm::vec3 worldPos = original->transform()->position();
    glm::quat worldRot = original->transform()->rotation();
    GameObject* placed = parent ? parent->gameObject()->AttachChild(std::move(copy))
                                : GameObject::AttachRoot(engine.activeScene(), std::move(copy));
    // World pose is set after attaching, since the local values that produce it depend on the
    // parent.
    if (position) {
        t->SetPosition(*position);
        t->SetRotation(*rotation);
    } else if (keepWorld) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
    }
    // A copy that is itself inactive, or lies under an inactive parent, is returned without being
    // activated.
    if (placed->activeInHierarchy()) engine.Activate({placed});
    return placed;
}

} // namespace

GameObject* Instantiate(const GameObject* original) {
    return Place(original, nullptr, false, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    return Place(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation) {
    return Place(original, nullptr, false, &position, &rotation);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Place(original, parent, false, &position, &rotation);
}

// --- Scene loading (shares the copier) ------------------------------------------------------------

bool Engine::LoadSceneNow(const std::string& name) {
    // The lookup comes before unloading, so an unknown name leaves the current scene untouched.
    auto it = _sceneTemplates.find(name);
    if (it == _sceneTemplates.end()) {
        Log::Error("Scene not found: " + name);
        return false;
    }
    UnloadScene(*_active);
    _active = std::make_unique<Scene>(name, false);
    const Scene& source = *it->second;
    std::vector<const GameObject*> roots;
    for (size_t i = 0; i < source.rootCount(); ++i)
        roots.push_back(source.GetRoot(i));
    Cloner cloner;
    std::vector<GameObject*> placed;
    for (auto& copy : cloner.Clone(roots))
        placed.push_back(GameObject::AttachRoot(*_active, std::move(copy)));
    // Activation waits until all roots are attached, so a hook in the first root can already find
    // the last one. Listeners of sceneLoaded are called after it.
    Activate(placed);
    sceneLoaded.Invoke(name);
    return true;
}

} // namespace ostrel

/*
 * Destroys scenes where GameObject is complete, as deleting through unique_ptr needs, and lists
 * roots as non-owning pointers.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace ostrel {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& r : _roots)
        roots.push_back(r.get());
    return roots;
}

} // namespace ostrel

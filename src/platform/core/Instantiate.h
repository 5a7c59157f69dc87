#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"

namespace ostrel {

class Transform;

// Copies of templates (or of live objects). The copy's root is named after the original with
// "(Clone)" appended. Awake and OnEnable of every component of an active copy run before these
// return; Start runs at the next frame, after the caller is done.

/// A copy at the scene root, placed as the original is.
GameObject* Instantiate(const GameObject* original);
/// A copy under `parent` keeping the original's local placement (or its world placement with
/// `instantiateInWorldSpace`).
GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace = false);
/// A copy at the scene root at a world position and rotation.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation);
/// A copy under `parent` at a world position and rotation.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent);

/// The same, naming the original by one of its components: its object is copied and the copy's
/// counterpart of that component is returned.
template <class T, class... A>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, A&&... args) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, std::forward<A>(args)...);
    if (!copy) return nullptr;
    const auto& from = source->Components();
    const auto& to = copy->Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == original) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}

} // namespace ostrel

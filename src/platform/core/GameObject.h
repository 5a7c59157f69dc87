#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace ostrel {

class Scene;
class Transform;

/// An object in a scene (or in a template): a name, a layer, a tag, an active flag, a transform that
/// places it in the hierarchy, and its components. A game object owns its components and its
/// children. Templates are inert game objects outside every live scene: they get no hooks, no frame
/// calls and are found by no scene search.
class GameObject : public Object {
public:
    ~GameObject() override;

    /// Makes a live, active, empty object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");

    // --- Components ----------------------------------------------------------------------------------
    /// Adds a component; on a live object that is active in the scene its Awake and OnEnable run before
    /// this returns. Adding a Transform subclass (a RectTransform) replaces the object's transform.
    template <class T> T* AddComponent();
    /// Adds a component of a class known only at run time (content loading).
    Component* AddComponent(const ComponentType& type);

    /// The first component that is a T (T may be a base class or an interface), or null.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// The first T on this object or its descendants, depth first in hierarchy order; inactive
    /// objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// The first T on this object or its ancestors.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Transform* transform() const { return _transform; }

    // --- State ---------------------------------------------------------------------------------------
    bool activeSelf() const { return _activeSelf; }
    /// Active, and so are all its ancestors; always false for templates. Asked by every component every
    /// frame, so it is inline.
    bool activeInHierarchy() const {
        if (!_scene || _scene->inert()) return false;
        for (const GameObject* go = this; go; go = go->_parent)
            if (!go->_activeSelf) return false;
        return true;
    }
    /// Activates or deactivates the object; runs the Awake, OnEnable and OnDisable hooks that the
    /// change calls for, in the object and its descendants.
    void SetActive(bool active);

    int layer = 0;
    std::string tag = "Untagged";

    /// The scene holding the object (the template store for templates).
    Scene* scene() const { return _scene; }
    /// A template or part of one: never in a live scene.
    bool IsTemplate() const;
    /// Marked by Destroy and waiting for the end-of-frame pass (or already in it).
    bool IsMarkedForDestroy() const { return _markedForDestroy; }
    /// This object or one above it is marked by Destroy: it lives to the end of the frame but is no
    /// longer drawn, so a scene rebuilt in one frame never shows its old and new objects together.
    bool IsLeaving() const;

    // --- Building trees without hooks (content loaders, the copier) -----------------------------------
    /// A new object outside every scene; no hook runs until it is attached to a live scene and activated.
    static std::unique_ptr<GameObject> NewDetached(std::string name);
    /// Appends a detached object as the last child; it joins this object's scene, with no hook run.
    GameObject* AttachChild(std::unique_ptr<GameObject> child);
    /// Appends a detached object as the last root of a scene, with no hook run.
    static GameObject* AttachRoot(Scene& scene, std::unique_ptr<GameObject> root);
    /// Takes an inert object out of its parent or scene, with no hook run (loaders moving templates).
    std::unique_ptr<GameObject> DetachInert();
    /// Frees every root of a scene without running hooks (for inert scenes).
    static void DropRoots(Scene& scene);
    /// Adds a component without running any hook.
    Component* AddComponentUnhooked(const ComponentType& type);

    // --- Hierarchy (used by Transform) -----------------------------------------------------------------
    GameObject* parent() const { return _parent; }
    size_t childCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    /// Visits this object and its descendants depth first, in hierarchy order.
    template <class F> void ForEachInTree(F&& visit, bool includeInactive = true);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Cloner;

    explicit GameObject(std::string name);
    void SetSceneRecursive(Scene* scene);
    /// Takes this object out of its owner (parent or scene root list) and hands over ownership.
    std::unique_ptr<GameObject> DetachFromOwner();
    std::vector<std::unique_ptr<GameObject>>* OwnerList() const;

    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components; // [0] is the transform
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _markedForDestroy = false;
    bool _tornDown = false;
};

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(ComponentTypeOf<T>()));
}

// Component's, asked for every component every frame: inline where GameObject is whole.
inline bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

// A component of a final class is exactly of its class: one comparison of its description, where a
// cast would search the class tree of every component on the object (the UI asks this of hundreds of
// objects every frame).
template <class T> T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return &c->Type() == &ComponentTypeOf<std::remove_const_t<T>>() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (T* t = ComponentAs<T>(c.get())) found.push_back(t);
    return found;
}

template <class F> void GameObject::ForEachInTree(F&& visit, bool includeInactive) {
    if (!includeInactive && !_activeSelf) return;
    visit(this);
    for (size_t i = 0; i < _children.size(); ++i)
        _children[i]->ForEachInTree(visit, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !IsTemplate()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeSelf) continue;
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy() && !IsTemplate()) return found;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>())
                found.push_back(t);
        },
        includeInactive);
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->_parent)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

// Component lookups forward to the component's object.
template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

} // namespace ostrel

/*
 * Builds and rearranges the tree of game objects. A unique_ptr in the parent's child list or in
 * the scene's root list owns each attached object, while the parent and scene members are plain
 * back pointers that attaching sets. A new object starts outside every scene, and attaching it
 * runs no hook. Hooks are left to the engine, which is called only when an activity change or an
 * added component affects an object active in its hierarchy.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace ostrel {

// The transform is wired by hand because AddComponentUnhooked copies the pose of an existing
// transform and replaces slot 0, so one must already be there.
GameObject::GameObject(std::string name) {
    _name = std::move(name);
    auto transform = std::make_unique<Transform>();
    const ComponentType& type = ComponentTypeOf<Transform>();
    transform->_gameObject = this;
    transform->_type = &type;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components: nothing runs here, every hook ran in the destruction pass.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name) {
    return AttachRoot(Engine::Current().activeScene(), NewDetached(std::move(name)));
}

std::unique_ptr<GameObject> GameObject::NewDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::AttachChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->_parent = this;
    raw->_transform->MarkWorldStale();
    // The scene may still be null while a detached tree is being built; the whole branch gets its
    // scene when its top is attached.
    raw->SetSceneRecursive(_scene);
    _children.push_back(std::move(child));
    return raw;
}

GameObject* GameObject::AttachRoot(Scene& scene, std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->_parent = nullptr;
    raw->_transform->MarkWorldStale();
    raw->SetSceneRecursive(&scene);
    scene._roots.push_back(std::move(root));
    return raw;
}

void GameObject::DropRoots(Scene& scene) {
    // Free from the back so that nothing shifts; no hook runs for inert objects.
    while (!scene._roots.empty())
        scene._roots.pop_back();
}

// activeInHierarchy reads the object's own scene pointer, so every descendant must be updated too.
void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() const {
    // The parent comes first: a child has a scene as well but is not in that scene's root list.
    if (_parent) return &_parent->_children;
    if (_scene) return &_scene->_roots;
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto* list = OwnerList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Ownership moves out before the erase, which would otherwise delete this object. The scene
    // pointer stays set until the next attach.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    _parent = nullptr;
    _transform->MarkWorldStale();
    return owned;
}

std::unique_ptr<GameObject> GameObject::DetachInert() {
    if (_scene && !_scene->inert()) {
        Log::Error("DetachInert called on live object " + GetName());
        return nullptr;
    }
    return DetachFromOwner();
}

bool GameObject::IsLeaving() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->_markedForDestroy) return true;
    return false;
}

bool GameObject::IsTemplate() const {
    return _scene && _scene->inert();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the flag changes. Under an inactive parent both readings are false, so only the
    // flag is stored and no hook runs.
    bool was = activeInHierarchy();
    _activeSelf = active;
    bool now = activeInHierarchy();
    if (was == now || _tornDown) return;
    Engine& engine = Engine::Current();
    if (now)
        engine.Activate({this});
    else
        engine.Deactivate(this);
}

Component* GameObject::AddComponentUnhooked(const ComponentType& type) {
    if (!type.create) {
        Log::Error("Cannot add component " + type.name + ": it cannot be made from nothing");
        return nullptr;
    }
    std::unique_ptr<Component> component(type.create());
    component->_gameObject = this;
    component->_type = &type;
    Component* raw = component.get();
    if (auto* transform = dynamic_cast<Transform*>(raw)) {
        // A more specific transform (a rect transform) takes the place of the plain one, keeping its pose.
        transform->SetLocalPosition(_transform->localPosition());
        transform->SetLocalRotation(_transform->localRotation());
        transform->SetLocalScale(_transform->localScale());
        // This frees the old transform, so its pose is copied first and pointers to it end here.
        // The new one stays in slot 0.
        _components[0] = std::move(component);
        _transform = transform;
        return raw;
    }
    _components.push_back(std::move(component));
    return raw;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (_tornDown) return nullptr;
    // Asking for the plain Transform returns the current one, even a more specific one, and so
    // never replaces it.
    if (dynamic_cast<const Transform*>(_transform) && type.info == &typeid(Transform)) return _transform;
    Component* c = AddComponentUnhooked(type);
    // On an inactive object or a template the component is only stored.
    if (c && activeInHierarchy()) Engine::Current().ActivateComponent(c);
    return c;
}

} // namespace ostrel

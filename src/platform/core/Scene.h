#pragma once
#include <memory>
#include <string>
#include <vector>

namespace ostrel {

class GameObject;

/// A set of root game objects: the active scene, the objects that survive scene loads, or an inert
/// store of templates (which no hook, frame call or search ever reaches).
class Scene {
public:
    Scene(std::string name, bool inert) : _name(std::move(name)), _inert(inert) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    /// An inert scene holds templates or content, never live objects.
    bool inert() const { return _inert; }
    size_t rootCount() const { return _roots.size(); }
    GameObject* GetRoot(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class Cloner;

    std::string _name;
    bool _inert;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace ostrel

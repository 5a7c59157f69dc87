#pragma once
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ostrel {

/// Where a loaded object was read from: its file and the JSON pointer of its object, component or asset.
struct ContentPlace {
    std::string file;
    std::string pointer;
};

/// Everything content loaded: templates (inert object trees) and assets, each under its path, e.g.
/// "templates/units/Archer" or "assets/formations/Line". Lives as long as its engine.
class ResourceStore {
public:
    ResourceStore();
    ~ResourceStore();

    /// Takes a template tree under `path` (replacing nothing: a path is added once).
    GameObject* AddTemplate(const std::string& path, std::unique_ptr<GameObject> root);
    /// Takes an asset under `path`.
    Asset* AddAsset(const std::string& path, std::unique_ptr<Asset> asset);
    /// Moves every template and asset of `other` into this store (paths of `other` win).
    void Adopt(ResourceStore& other);
    /// Drops every template and asset.
    void Clear();

    /// The template root or asset at `path`, or null. A path is tried as given, then under
    /// "templates/" and then under "assets/", so "GamePoolPrefabs/Coin" finds a template there.
    Object* Find(const std::string& path) const;
    /// The path an object was loaded under, or empty.
    std::string PathOf(const Object* object) const;

    /// Records where a loaded object (a template's or scene's object or component, an asset) was read from.
    void SetPlace(const Object* object, ContentPlace place) { _places[object] = std::move(place); }
    /// Where a loaded object was read from, or null; valid while the loaded objects live.
    const ContentPlace* PlaceOf(const Object* object) const;

    /// The T at `path`: the asset, the template's root object, or the first T on the template's root.
    template <class T> T* Load(const std::string& path) const { return As<T>(Find(path)); }
    /// Every T under `folder` (paths starting with "folder/"; tried as given, then under "templates/"
    /// and "assets/"), in path order.
    template <class T> std::vector<T*> LoadAll(const std::string& folder) const;
    /// Every loaded T, in path order.
    template <class T> std::vector<T*> FindAll() const { return LoadAll<T>(""); }

    /// The inert scene that holds the template trees.
    Scene& templates() { return _templates; }

private:
    template <class T> static T* As(Object* o);

    Scene _templates{"Templates", true};
    std::vector<std::unique_ptr<Asset>> _assets;
    std::map<std::string, Object*> _byPath;
    std::unordered_map<const Object*, ContentPlace> _places;
};

template <class T> T* ResourceStore::As(Object* o) {
    if (!o) return nullptr;
    if (T* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T> || !std::is_base_of_v<Object, T>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    }
    return nullptr;
}

template <class T> std::vector<T*> ResourceStore::LoadAll(const std::string& folder) const {
    std::vector<T*> found;
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const char* root : {"", "templates/", "assets/"}) {
        if (!base.empty() || *root == 0) {
            std::string prefix = root + base;
            for (auto it = _byPath.lower_bound(prefix); it != _byPath.end(); ++it) {
                if (it->first.compare(0, prefix.size(), prefix) != 0) break;
                if (T* t = As<T>(it->second)) found.push_back(t);
            }
        }
        if (!found.empty() || base.empty()) break;
    }
    return found;
}

/// Loads by path from the current engine's content.
class Resources {
public:
    template <class T> static T* Load(const std::string& path);
    template <class T> static std::vector<T*> LoadAll(const std::string& folder);
    template <class T> static std::vector<T*> FindObjectsOfTypeAll();
};

} // namespace ostrel

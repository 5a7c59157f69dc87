/*
 * Owns loaded templates and assets and finds them by path. Templates are roots of an inert scene
 * and assets sit in a vector, while the path and place maps hold raw pointers that own nothing.
 * Adding therefore stores the owner as well as the map entry, and Clear empties both sides.
 */
#include "platform/core/ResourceStore.h"

namespace ostrel {

ResourceStore::ResourceStore() = default;
ResourceStore::~ResourceStore() {
    Clear();
}

GameObject* ResourceStore::AddTemplate(const std::string& path, std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    GameObject::AttachRoot(_templates, std::move(root));
    _byPath[path] = raw;
    return raw;
}

Asset* ResourceStore::AddAsset(const std::string& path, std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    _assets.push_back(std::move(asset));
    _byPath[path] = raw;
    return raw;
}

void ResourceStore::Adopt(ResourceStore& other) {
    // For a path in both stores only the map entry is replaced; the object it named before stays
    // owned by this store.
    for (auto& [path, object] : other._byPath)
        _byPath[path] = object;
    other._byPath.clear();
    // Root 0 is taken each time, so the loop relies on detaching to lower the count; a null result
    // ends it.
    while (other._templates.rootCount() > 0) {
        std::unique_ptr<GameObject> root = other._templates.GetRoot(0)->DetachInert();
        if (!root) break;
        GameObject::AttachRoot(_templates, std::move(root));
    }
    for (auto& asset : other._assets)
        _assets.push_back(std::move(asset));
    other._assets.clear();
    for (auto& [object, place] : other._places)
        _places[object] = std::move(place);
    other._places.clear();
}

const ContentPlace* ResourceStore::PlaceOf(const Object* object) const {
    auto it = _places.find(object);
    return it == _places.end() ? nullptr : &it->second;
}

void ResourceStore::Clear() {
    _byPath.clear();
    _places.clear();
    // Templates may point at assets and at each other; nothing runs on teardown, so order is free.
    GameObject::DropRoots(_templates);
    _assets.clear();
}

Object* ResourceStore::Find(const std::string& path) const {
    // The first hit wins: "units/Archer" is tried as given, then as "templates/units/Archer", so a
    // template hides an asset with the same short path.
    for (const char* root : {"", "templates/", "assets/"}) {
        auto it = _byPath.find(root + path);
        if (it != _byPath.end()) return it->second;
    }
    return nullptr;
}

std::string ResourceStore::PathOf(const Object* object) const {
    // Scans in path order, so an object stored under two paths reports the one that sorts first.
    for (const auto& [path, o] : _byPath)
        if (o == object) return path;
    return {};
}

} // namespace ostrel

/*
 * Holds the name-to-type maps as function-local statics, so a registration during static
 * initialisation finds them built; lookups use find and so never insert an entry.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Transform.h"

namespace ostrel {

std::map<std::string, const ComponentType*>& TypeRegistry::Components() {
    // Transform is listed from the start and needs no registration.
    static std::map<std::string, const ComponentType*> types{{"Transform", &ComponentTypeOf<Transform>()}};
    return types;
}

std::map<std::string, AssetType>& TypeRegistry::Assets() {
    static std::map<std::string, AssetType> types;
    return types;
}

const ComponentType* TypeRegistry::FindComponent(const std::string& name) {
    auto& types = Components();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

const AssetType* TypeRegistry::FindAsset(const std::string& name) {
    auto& types = Assets();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

} // namespace ostrel

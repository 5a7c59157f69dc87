#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"

namespace ostrel {

/// Run-time description of an asset class: its name and how to make an empty one.
struct AssetType {
    std::string name;
    const std::type_info* info = nullptr;
    std::unique_ptr<Asset> (*create)() = nullptr;
};

/// Component and asset classes by the names content uses ("UnitController", "UnitFormation").
/// Each room registers its classes once, from its own Register...Types() function; registering a
/// class again is harmless.
class TypeRegistry {
public:
    template <class T> static void RegisterComponent() {
        Components()[ComponentTypeOf<T>().name] = &ComponentTypeOf<T>();
    }
    template <class T> static void RegisterAsset();

    /// The component class of that name, or null.
    static const ComponentType* FindComponent(const std::string& name);
    /// The asset class of that name, or null.
    static const AssetType* FindAsset(const std::string& name);

private:
    static std::map<std::string, const ComponentType*>& Components();
    static std::map<std::string, AssetType>& Assets();
};

template <class T> void TypeRegistry::RegisterAsset() {
    static_assert(std::is_base_of_v<Asset, T>, "not an asset class");
    AssetType type;
    type.name = ReadableTypeName(typeid(T));
    type.info = &typeid(T);
    type.create = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
    Assets()[type.name] = type;
}

} // namespace ostrel

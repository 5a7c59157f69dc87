#pragma once
#include <nlohmann/json.hpp>

namespace ostrel {
class GameObject;
class ResourceStore;
} // namespace ostrel

namespace ostrel::test {

/// A loaded object tree as JSON: each object's name, layer, tag, activity and local pose, its
/// components' types, enabled flags and fields (as the field writer prints them), and its children.
/// Two trees that load alike dump alike.
nlohmann::json DumpTree(const GameObject& root, const ResourceStore* store);

} // namespace ostrel::test

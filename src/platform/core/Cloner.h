#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace ostrel {

/// Deep-copies object trees: objects, components and their declared fields. A reference that points
/// inside the trees being copied is remapped to the copy's counterpart; one that points outside
/// (another template, an asset, a live object) is kept. The copies come out detached, with no hook run.
class Cloner {
public:
    /// Copies several trees at once, so references between them are remapped too (a scene).
    std::vector<std::unique_ptr<GameObject>> Clone(const std::vector<const GameObject*>& roots);
    /// The copy of an object or component made by the last Clone, or null.
    Object* CopyOf(const Object* original) const;

private:
    std::unique_ptr<GameObject> CopyTree(const GameObject& src);

    std::unordered_map<const Object*, Object*> _map;
    std::vector<std::pair<Component*, Component*>> _components;
};

} // namespace ostrel

/*
 * Copies trees in two passes. The first creates all objects and components and records which copy
 * belongs to which original; the second copies enabled flags and fields. Fields must wait for the
 * full map, because a reference may point to a part created later.
 */
#include "platform/core/Cloner.h"

#include "platform/core/FieldCopy.h"
#include "platform/core/Transform.h"

namespace ostrel {

std::unique_ptr<GameObject> Cloner::CopyTree(const GameObject& src) {
    std::unique_ptr<GameObject> dst = GameObject::NewDetached(src.GetName());
    dst->layer = src.layer;
    dst->tag = src.tag;
    dst->_activeSelf = src._activeSelf;
    _map[&src] = dst.get();
    for (const auto& c : src.Components()) {
        Component* copy = nullptr;
        // The new object already has a plain transform, which is reused; a derived class fails the
        // exact type test and is added instead.
        if (c.get() == src.transform() && c->Type().info == &typeid(Transform))
            copy = dst->transform();
        else
            copy = dst->AddComponentUnhooked(c->Type());
        // A skipped component stays out of the map, so references to it keep pointing at the
        // original.
        if (!copy) continue;
        _map[c.get()] = copy;
        _components.emplace_back(c.get(), copy);
    }
    for (const auto& child : src._children)
        dst->AttachChild(CopyTree(*child));
    return dst;
}

std::vector<std::unique_ptr<GameObject>> Cloner::Clone(const std::vector<const GameObject*>& roots) {
    _map.clear();
    _components.clear();
    std::vector<std::unique_ptr<GameObject>> copies;
    for (const GameObject* root : roots)
        copies.push_back(CopyTree(*root));
    RemapFunction remap = [this](Object* o) { return CopyOf(o) ? CopyOf(o) : o; };
    for (auto& [from, to] : _components) {
        to->_enabled = from->_enabled;
        FieldCollector a, b;
        from->Fields(a);
        to->Fields(b);
        // Slots pair up by position, so both visits must list fields in the same order.
        for (size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i)
            CopyField(*a.slots[i].type, a.slots[i].value, b.slots[i].value, remap);
    }
    return copies;
}

Object* Cloner::CopyOf(const Object* original) const {
    auto it = _map.find(original);
    return it == _map.end() ? nullptr : it->second;
}

} // namespace ostrel

/*
 * Walks an object tree depth first and turns each object into JSON, with components and children
 * kept in arrays in their stored order. The same store is handed down to every field writer in the
 * recursion.
 */
#include "support/TreeDump.h"

#include "platform/content/JsonFieldWriter.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ostrel::test {

nlohmann::json DumpTree(const GameObject& root, const ResourceStore* store) {
    using nlohmann::json;
    const Transform& t = *root.transform();
    const glm::vec3 &p = t.localPosition(), &s = t.localScale();
    const glm::quat& r = t.localRotation();
    // The pose is ten numbers: position, rotation with w first, then scale. An unrotated, unscaled
    // object at the origin gives 0,0,0,1,0,0,0,1,1,1.
    json j = {{"name", root.GetName()},
              {"layer", root.layer},
              {"tag", root.tag},
              {"active", root.activeSelf()},
              {"pose", {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}},
              {"components", json::array()},
              {"children", json::array()}};
    for (const auto& c : root.Components()) {
        // A new writer for each component keeps one component's fields out of the next one's
        // result.
        JsonFieldWriter writer(store);
        c->Fields(writer);
        j["components"].push_back(
            {{"type", c->Type().name}, {"enabled", c->enabled()}, {"fields", writer.result()}});
    }
    for (size_t i = 0; i < t.childCount(); ++i)
        j["children"].push_back(DumpTree(*t.GetChild(i)->gameObject(), store));
    return j;
}

} // namespace ostrel::test

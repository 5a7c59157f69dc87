/*
 * Turns visited fields into one JSON object, storing each converted value under the field's name.
 * The conversion switches on the field's kind and reads through an untyped pointer, so the kind
 * must match the real type behind it. Lists recurse per element and structs use a nested writer,
 * with the same store passed down so that references resolve alike at any depth.
 */
#include "platform/content/JsonFieldWriter.h"

#include <cmath>

#include "platform/core/Math3D.h"
#include "platform/core/ResourceStore.h"

namespace ostrel {

using nlohmann::json;

void JsonFieldWriter::Field(const char* name, void* value, const FieldType& type) {
    _result[name] = Write(value, type, _store);
}

json JsonFieldWriter::Write(void* value, const FieldType& type, const ResourceStore* store) {
    switch (type.kind) {
    case FieldKind::Bool:
        return *static_cast<bool*>(value);
    case FieldKind::Int:
        return *static_cast<int32_t*>(value);
    case FieldKind::Int64:
        return *static_cast<int64_t*>(value);
    case FieldKind::Float:
        return *static_cast<float*>(value);
    case FieldKind::Double:
        return *static_cast<double*>(value);
    case FieldKind::String:
        return *static_cast<std::string*>(value);
    case FieldKind::Vec2: {
        auto& v = *static_cast<glm::vec2*>(value);
        return json::array({v.x, v.y});
    }
    case FieldKind::Vec3: {
        auto& v = *static_cast<glm::vec3*>(value);
        return json::array({v.x, v.y, v.z});
    }
    case FieldKind::Vec4: {
        auto& v = *static_cast<glm::vec4*>(value);
        return json::array({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Quat: {
        // A rotation becomes three Euler angles, not its four quaternion components.
        glm::vec3 e = QuatToEuler(*static_cast<glm::quat*>(value));
        return json::array({e.x, e.y, e.z});
    }
    case FieldKind::Color: {
        auto& c = *static_cast<Color*>(value);
        return json::array({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum: {
        int v = type.getEnum(value);
        std::string_view name = type.enumTable->NameOf(v);
        // A value without a name in the table is written as its number, so it is not lost.
        return name.empty() ? json(v) : json(std::string(name));
    }
    case FieldKind::Ref: {
        Object* target = type.asRef(value)->GetObject();
        if (!target) return nullptr;
        std::string path = store ? store->PathOf(target) : std::string();
        // Without a store or a path, a target named Door becomes "#Door"; targets sharing a name
        // become indistinguishable here.
        return path.empty() ? "#" + target->GetName() : path;
    }
    case FieldKind::List: {
        json list = json::array();
        for (size_t i = 0; i < type.listSize(value); ++i)
            list.push_back(Write(type.listAt(value, i), *type.element, store));
        return list;
    }
    case FieldKind::Struct: {
        // The nested writer starts from an empty object, so a struct that visits no fields gives
        // {}.
        JsonFieldWriter inner(store);
        type.visitStruct(value, inner);
        return inner.result();
    }
    }
    return nullptr;
}

} // namespace ostrel

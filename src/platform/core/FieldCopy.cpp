/*
 * Copies one type-erased value to another address, choosing the assignment by the kind in its
 * descriptor. Plain kinds are assigned directly, while lists and structs recurse into their parts
 * until they reach plain values, enums or references. The same remap function travels down the
 * whole recursion, so a reference nested in a list of structs is redirected like a top-level one.
 */
#include "platform/core/FieldCopy.h"

#include <string>

namespace ostrel {

void CopyField(const FieldType& type, void* from, void* to, const RemapFunction& remap) {
    switch (type.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(to) = *static_cast<bool*>(from);
        break;
    case FieldKind::Int:
        *static_cast<int32_t*>(to) = *static_cast<int32_t*>(from);
        break;
    case FieldKind::Int64:
        *static_cast<int64_t*>(to) = *static_cast<int64_t*>(from);
        break;
    case FieldKind::Float:
        *static_cast<float*>(to) = *static_cast<float*>(from);
        break;
    case FieldKind::Double:
        *static_cast<double*>(to) = *static_cast<double*>(from);
        break;
    case FieldKind::String:
        *static_cast<std::string*>(to) = *static_cast<std::string*>(from);
        break;
    case FieldKind::Vec2:
        *static_cast<glm::vec2*>(to) = *static_cast<glm::vec2*>(from);
        break;
    case FieldKind::Vec3:
        *static_cast<glm::vec3*>(to) = *static_cast<glm::vec3*>(from);
        break;
    case FieldKind::Vec4:
        *static_cast<glm::vec4*>(to) = *static_cast<glm::vec4*>(from);
        break;
    case FieldKind::Quat:
        *static_cast<glm::quat*>(to) = *static_cast<glm::quat*>(from);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(to) = *static_cast<Color*>(from);
        break;
    case FieldKind::Enum:
        type.setEnum(to, type.getEnum(from));
        break;
    case FieldKind::Ref: {
        // A null target, or an empty remap function, leaves the reference as it was in the source.
        Object* target = type.asRef(from)->GetObject();
        Object* mapped = target && remap ? remap(target) : target;
        // Assignment refuses an object of the wrong type and leaves the destination unchanged, so
        // a refused replacement falls back to the source's own target.
        if (!type.assignRef(to, mapped)) type.assignRef(to, target);
        break;
    }
    case FieldKind::List: {
        size_t n = type.listSize(from);
        // Resizing comes before any element address is taken, since it may move the storage;
        // surplus destination elements are dropped.
        type.listResize(to, n);
        for (size_t i = 0; i < n; ++i)
            CopyField(*type.element, type.listAt(from, i), type.listAt(to, i), remap);
        break;
    }
    case FieldKind::Struct: {
        FieldCollector a, b;
        type.visitStruct(from, a);
        type.visitStruct(to, b);
        // Both sides list their fields through the same declaration, so equal indices mean the
        // same field; the double bound covers lists of unequal length.
        for (size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i)
            CopyField(*a.slots[i].type, a.slots[i].value, b.slots[i].value, remap);
        break;
    }
    }
}

} // namespace ostrel

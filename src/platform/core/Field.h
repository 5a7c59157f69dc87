#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/EnumTable.h"
#include "platform/core/Ref.h"

namespace ostrel {

class FieldVisitor;

/// Readable class name of a C++ type ("Squad" rather than a mangled name), without namespaces.
std::string ReadableTypeName(const std::type_info& type);

/// What kind of value an editor field holds.
enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,
    Ref,
    List,
    Struct
};

/// Describes one C++ field type to loaders, copiers and inspectors. One static instance per type.
struct FieldType {
    FieldKind kind;
    std::string name; ///< for messages: "int", "Ref<Squad>", "list of float", a struct's class name

    // Enum
    const EnumTable* enumTable = nullptr;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // Ref: stores the object if it has the referenced type; false (unchanged) otherwise.
    bool (*assignRef)(void*, Object*) = nullptr;
    RefBase* (*asRef)(void*) = nullptr;

    // List
    const FieldType* element = nullptr;
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;

    // Struct: visits the struct's own fields.
    void (*visitStruct)(void*, FieldVisitor&) = nullptr;
};

/// The descriptor of a C++ type usable as an editor field (see the specialisations below).
template <class T, class = void> struct FieldTypeOf;

/// Walks the editor fields of a component, an asset or a value struct. Each class declares its fields
/// once, in `Fields(FieldVisitor&)`, calling `v("Name", member)` per field; that one list serves
/// content loading, copying with reference remapping, and inspection.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// Visits one field: its name, its address and its type.
    virtual void Field(const char* name, void* value, const FieldType& type) = 0;

    template <class T> void operator()(const char* name, T& value) {
        Field(name, &value, FieldTypeOf<T>::Get());
    }

    /// Visits a field that must not be negative (no part of it, for a vector): a size, a radius, a level.
    template <class T> void NonNegative(const char* name, T& value) {
        Field(name, &value, FieldTypeOf<T>::Get());
        Require(name, NotNegative(value), "must not be negative");
    }

    /// Visits a number that must lie in [lo, hi] (every part of it, for a vector): a speed, a size, a
    /// position. Infinite and NaN values never do.
    template <class T> void InRange(const char* name, T& value, double lo, double hi) {
        Field(name, &value, FieldTypeOf<T>::Get());
        Require(name, Within(value, lo, hi), "must be between " + Number(lo) + " and " + Number(hi));
    }

    /// Called after a field's visit with whether the value it now holds is acceptable and what it must
    /// be; a loader reports a refused value at its place, other visitors ignore it.
    virtual void Require(const char* name, bool ok, const std::string& requirement) {
        (void)name;
        (void)ok;
        (void)requirement;
    }

private:
    static bool NotNegative(float v) { return v >= 0; }
    static bool NotNegative(int32_t v) { return v >= 0; }
    static bool NotNegative(const glm::vec2& v) { return v.x >= 0 && v.y >= 0; }
    static bool NotNegative(const glm::vec3& v) { return v.x >= 0 && v.y >= 0 && v.z >= 0; }
    static bool Within(double v, double lo, double hi) { return v >= lo && v <= hi; }
    static bool Within(const glm::vec2& v, double lo, double hi) {
        return Within(v.x, lo, hi) && Within(v.y, lo, hi);
    }
    static bool Within(const glm::vec3& v, double lo, double hi) {
        return Within(v.x, lo, hi) && Within(v.y, lo, hi) && Within(v.z, lo, hi);
    }
    static std::string Number(double b) {
        char text[32];
        std::snprintf(text, sizeof text, "%.10g", b);
        return text;
    }
};

namespace detail {
template <class T> const FieldType& Simple(FieldKind kind, const char* name) {
    static const FieldType type{kind, name};
    return type;
}
template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};
template <class T>
concept DescribedEnum = std::is_enum_v<T> && requires(T t) {
    DescribeEnum(t);
};
} // namespace detail

template <> struct FieldTypeOf<bool> {
    static const FieldType& Get() { return detail::Simple<bool>(FieldKind::Bool, "bool"); }
};
template <> struct FieldTypeOf<int32_t> {
    static const FieldType& Get() { return detail::Simple<int32_t>(FieldKind::Int, "int"); }
};
template <> struct FieldTypeOf<int64_t> {
    static const FieldType& Get() { return detail::Simple<int64_t>(FieldKind::Int64, "long"); }
};
template <> struct FieldTypeOf<float> {
    static const FieldType& Get() { return detail::Simple<float>(FieldKind::Float, "float"); }
};
template <> struct FieldTypeOf<double> {
    static const FieldType& Get() { return detail::Simple<double>(FieldKind::Double, "double"); }
};
template <> struct FieldTypeOf<std::string> {
    static const FieldType& Get() { return detail::Simple<std::string>(FieldKind::String, "text"); }
};
template <> struct FieldTypeOf<glm::vec2> {
    static const FieldType& Get() { return detail::Simple<glm::vec2>(FieldKind::Vec2, "vector2"); }
};
template <> struct FieldTypeOf<glm::vec3> {
    static const FieldType& Get() { return detail::Simple<glm::vec3>(FieldKind::Vec3, "vector3"); }
};
template <> struct FieldTypeOf<glm::vec4> {
    static const FieldType& Get() { return detail::Simple<glm::vec4>(FieldKind::Vec4, "vector4"); }
};
template <> struct FieldTypeOf<glm::quat> {
    static const FieldType& Get() { return detail::Simple<glm::quat>(FieldKind::Quat, "rotation"); }
};
template <> struct FieldTypeOf<Color> {
    static const FieldType& Get() { return detail::Simple<Color>(FieldKind::Color, "colour"); }
};

template <class E> struct FieldTypeOf<E, std::enable_if_t<detail::DescribedEnum<E>>> {
    static const FieldType& Get() {
        static const FieldType type = [] {
            FieldType t{FieldKind::Enum, DescribeEnum(E{}).TypeName()};
            t.enumTable = &DescribeEnum(E{});
            t.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
            t.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
            return t;
        }();
        return type;
    }
};

template <class T> struct FieldTypeOf<Ref<T>> {
    static const FieldType& Get() {
        static const FieldType type = [] {
            FieldType t{FieldKind::Ref, "Ref<" + ReadableTypeName(typeid(T)) + ">"};
            t.assignRef = [](void* p, Object* o) { return static_cast<Ref<T>*>(p)->Assign(o); };
            t.asRef = [](void* p) -> RefBase* { return static_cast<Ref<T>*>(p); };
            return t;
        }();
        return type;
    }
};

template <class T> struct FieldTypeOf<std::vector<T>> {
    static const FieldType& Get() {
        static const FieldType type = [] {
            const FieldType& element = FieldTypeOf<T>::Get();
            FieldType t{FieldKind::List, "list of " + element.name};
            t.element = &element;
            t.listSize = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
            t.listResize = [](void* p, size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
            t.listAt = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
            return t;
        }();
        return type;
    }
};

template <class T>
struct FieldTypeOf<T, std::enable_if_t<detail::HasFields<T> && !std::is_base_of_v<Object, T>>> {
    static const FieldType& Get() {
        static const FieldType type = [] {
            FieldType t{FieldKind::Struct, ReadableTypeName(typeid(T))};
            t.visitStruct = [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); };
            return t;
        }();
        return type;
    }
};

} // namespace ostrel

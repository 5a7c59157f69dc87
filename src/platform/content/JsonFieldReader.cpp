/*
 * Converts parsed JSON into C++ fields through untyped pointers. Field looks a declared name up
 * and hands its value to ReadValue, which switches on the field's kind and recurses into lists and
 * structs, lengthening the pointer text at each level. Faults are gathered in one shared error
 * list instead of stopping the read. ReportUnknown has to run after the fields are visited, since
 * it compares the object's keys with the names Field noted.
 */
#include "platform/content/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Math3D.h"

namespace ostrel {

using nlohmann::json;

namespace {

// The wording follows how the number was stored, not its value: 3 is "an integer" but 3.0 is "a
// number".
std::string Describe(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a text";
    case json::value_t::array:
        return "a list";
    case json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// A number a float holds without becoming infinite.
bool IsFloat(const json& j) {
    // The type test must come first because get<double>() throws on a text. The comparison is made
    // in double, where the float maximum is exact, so 1e39 is refused; tiny values pass and may
    // round to zero.
    return j.is_number() &&
           std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The length must match exactly. Elements are written as they are checked, so after a failure
// `out` may already hold those before the bad one. ReadColor and the quaternion case read into a
// local array and so leave the field untouched on failure.
bool ReadFloats(const json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!IsFloat(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const json& j, Color& c) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {0, 0, 0, 1};
        // Takes the digits in pairs: "#FF8000" has 7 characters, so i runs from 0 to 2 and gives
        // 1, 128/255 and 0, while alpha keeps its preset 1. With 9 characters i = 3 reads alpha
        // too.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        c = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    // List channels are taken as they are, neither divided by 255 nor clamped to 0..1.
    float ch[4] = {0, 0, 0, 1};
    if (j.is_array() && (j.size() == 3 || j.size() == 4) && ReadFloats(j, ch, j.size())) {
        c = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return false;
}

// A reference to an object may mean one of its components, and one to a component its object.
bool AssignFitting(const FieldType& type, void* value, Object* target) {
    // The target itself is tried first. For a game object, the first of its components that fits
    // is then taken; for a component, its object is tried but not its sibling components.
    if (type.assignRef(value, target)) return true;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (const auto& c : go->Components())
            if (type.assignRef(value, c.get())) return true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (type.assignRef(value, c->gameObject())) return true;
    }
    return false;
}

} // namespace

// The file and pointer texts are the reader's own, but the JSON object, the error list and the
// resolver are kept as references and must outlive it.
JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string pointer,
                                 ContentErrors& errors, const ReferenceResolver& resolve)
    : _object(object), _file(std::move(file)), _pointer(std::move(pointer)), _errors(errors),
      _resolve(resolve) {}

void JsonFieldReader::Field(const char* name, void* value, const FieldType& type) {
    // The name is noted whether or not its value can be read, so a bad value is not reported a
    // second time as an unknown field.
    _seen.emplace_back(name);
    auto it = _object.find(name);
    if (it == _object.end()) return;
    ReadValue(*it, value, type, _file, _pointer + "/" + Escape(name), _errors, _resolve);
}

void JsonFieldReader::Require(const char* name, bool ok, const std::string& requirement) {
    auto it = _object.find(name);
    // A failed requirement on an absent key is not reported: the field then holds its default, and
    // there is no value in the content to point at.
    if (ok || it == _object.end()) return;
    _errors.push_back({_file, _pointer + "/" + Escape(name), requirement + ", found " + it->dump()});
}

// Looks at this object's own keys and not at nested ones; ReadValue makes a separate reader for a
// nested struct and checks its keys there.
void JsonFieldReader::ReportUnknown(std::initializer_list<const char*> reserved) {
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_seen.begin(), _seen.end(), key) != _seen.end()) continue;
        if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; })) continue;
        _errors.push_back({_file, _pointer + "/" + Escape(key), "unknown field \"" + key + "\""});
    }
}

namespace {

// One value being read: where it is, for messages.
struct Place {
    const json& j;
    const std::string& file;
    const std::string& pointer;
    ContentErrors& errors;

    // Wrong and Error return false so that a caller can report and fail in one return statement.
    bool Wrong(const std::string& expected) const {
        errors.push_back({file, pointer, "expected " + expected + ", found " + Describe(j)});
        return false;
    }
    bool Error(const std::string& message) const {
        errors.push_back({file, pointer, message});
        return false;
    }
};

bool ReadInteger(const Place& at, void* value, FieldKind kind) {
    const json& j = at.j;
    // A number written with a fraction part is accepted when that part is zero: 3.0 passes, 3.5
    // does not.
    bool integral =
        j.is_number_integer() || (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>());
    if (!integral) return at.Wrong("an integer");
    // Doubles compare exactly with both limits; beyond them a conversion would wrap or be undefined.
    double d = j.get<double>();
    if (kind == FieldKind::Int) {
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return at.Wrong("an integer in the 32-bit range");
        *static_cast<int32_t*>(value) = j.get<int32_t>();
        return true;
    }
    // An unsigned value is compared as an integer because 2^63 - 1 rounds up to 2^63 as a double:
    // 9223372036854775807 passes and 9223372036854775808 fails. A signed value already fits. For a
    // float -2^63 is allowed but 2^63 is not, hence < on one side and >= on the other.
    bool tooLarge = j.is_number_unsigned()
                        ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                        : (j.is_number_float() && (d < -0x1p63 || d >= 0x1p63));
    if (tooLarge) return at.Wrong("an integer in the 64-bit range");
    *static_cast<int64_t*>(value) = j.get<int64_t>();
    return true;
}

bool ReadVector(const Place& at, void* value, FieldKind kind) {
    switch (kind) {
    case FieldKind::Vec2:
        return ReadFloats(at.j, &(*static_cast<glm::vec2*>(value))[0], 2) || at.Wrong("a list of 2 numbers");
    case FieldKind::Vec3:
        return ReadFloats(at.j, &(*static_cast<glm::vec3*>(value))[0], 3) || at.Wrong("a list of 3 numbers");
    case FieldKind::Vec4:
        return ReadFloats(at.j, &(*static_cast<glm::vec4*>(value))[0], 4) || at.Wrong("a list of 4 numbers");
    default:
        break;
    }
    // From here on the field is a quaternion, and the length of the list selects the form: 3
    // numbers are Euler angles, 4 are x, y, z, w.
    float f[4];
    if (at.j.is_array() && at.j.size() == 3 && ReadFloats(at.j, f, 3)) {
        *static_cast<glm::quat*>(value) = EulerToQuat({f[0], f[1], f[2]});
        return true;
    }
    // glm's constructor takes w first, so f[3] leads. Normalizing lets content give any length:
    // [0, 0, 0, 2] becomes the identity.
    if (at.j.is_array() && at.j.size() == 4 && ReadFloats(at.j, f, 4)) {
        *static_cast<glm::quat*>(value) = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
        return true;
    }
    return at.Wrong("Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
}

bool ReadEnum(const Place& at, void* value, const FieldType& type) {
    int v = 0;
    if (!at.j.is_string()) return at.Wrong("one of the names of " + type.name);
    const std::string& text = at.j.get_ref<const std::string&>();
    if (!type.enumTable->Parse(text, v)) {
        std::string names;
        for (const auto& [n, _] : type.enumTable->Entries())
            names += (names.empty() ? "" : ", ") + n;
        return at.Error("\"" + text + "\" is not a " + type.name + " (one of " + names + ")");
    }
    // The field's own enum type is not known here, so the parsed int is stored through the type's
    // setter.
    type.setEnum(value, v);
    return true;
}

bool ReadRef(const Place& at, void* value, const FieldType& type, const ReferenceResolver& resolve) {
    // An explicit null clears the reference, unlike an absent key, which leaves the default.
    if (at.j.is_null()) {
        type.assignRef(value, nullptr);
        return true;
    }
    if (!at.j.is_string()) return at.Wrong("a reference (a path text) or null");
    const std::string& text = at.j.get_ref<const std::string&>();
    std::string why;
    // An empty resolver makes every text reference dangle, while null still works.
    Object* target = resolve ? resolve(text, type, why) : nullptr;
    // Must precede the dangling test, which would otherwise add a second error for the same cause.
    // The value still counts as unread.
    if (!target && why == JsonFieldReader::ALREADY_REPORTED) return false;
    if (!target) return at.Error("dangling reference \"" + text + "\"" + (why.empty() ? "" : ": " + why));
    // Drops the first four characters and the last one of the type name: "Ref<Collider>" has 13,
    // so substr(4, 8) gives "Collider".
    if (!AssignFitting(type, value, target))
        return at.Error("\"" + text + "\" is not a " + type.name.substr(4, type.name.size() - 5));
    return true;
}

} // namespace

// `value` must point to an object of exactly the C++ type that `type` describes, since the casts
// below do not check it.
bool JsonFieldReader::ReadValue(const json& j, void* value, const FieldType& type, const std::string& file,
                                const std::string& pointer, ContentErrors& errors,
                                const ReferenceResolver& resolve) {
    const Place at{j, file, pointer, errors};
    switch (type.kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) return at.Wrong("true or false");
        *static_cast<bool*>(value) = j.get<bool>();
        return true;
    case FieldKind::Int:
    case FieldKind::Int64:
        return ReadInteger(at, value, type.kind);
    case FieldKind::Float:
        if (!j.is_number()) return at.Wrong("a number");
        // Kept apart from the type test so that a number like 1e39 gets a message about range.
        // Whole numbers are accepted for floats and doubles.
        if (!IsFloat(j)) return at.Wrong("a number within the range of a float");
        *static_cast<float*>(value) = j.get<float>();
        return true;
    case FieldKind::Double:
        if (!j.is_number()) return at.Wrong("a number");
        *static_cast<double*>(value) = j.get<double>();
        return true;
    case FieldKind::String:
        if (!j.is_string()) return at.Wrong("a text");
        *static_cast<std::string*>(value) = j.get<std::string>();
        return true;
    case FieldKind::Vec2:
    case FieldKind::Vec3:
    case FieldKind::Vec4:
    case FieldKind::Quat:
        return ReadVector(at, value, type.kind);
    case FieldKind::Color:
        return ReadColor(j, *static_cast<Color*>(value)) ||
               at.Wrong("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    case FieldKind::Enum:
        return ReadEnum(at, value, type);
    case FieldKind::Ref:
        return ReadRef(at, value, type, resolve);
    case FieldKind::List: {
        if (!j.is_array()) return at.Wrong("a list");
        // The list is sized to the JSON before its elements are read, so an empty list empties the
        // field and a failed element still keeps its place.
        type.listResize(value, j.size());
        bool ok = true;
        // `&=` does not short-circuit, so the elements after a bad one are still read and their
        // errors reported too. The index joins the pointer: a fault in the third element of
        // "/points" is placed at "/points/2".
        for (size_t i = 0; i < j.size(); ++i)
            ok &= ReadValue(j[i], type.listAt(value, i), *type.element, file,
                            pointer + "/" + std::to_string(i), errors, resolve);
        return ok;
    }
    case FieldKind::Struct: {
        if (!j.is_object()) return at.Wrong("an object (" + type.name + ")");
        JsonFieldReader reader(j, file, pointer, errors, resolve);
        type.visitStruct(value, reader);
        reader.ReportUnknown();
        // True here means that the value was an object. Faults in its fields or keys show up in
        // `errors` alone, so a caller that needs a clean read has to look there as well.
        return true;
    }
    }
    return false;
}

} // namespace ostrel

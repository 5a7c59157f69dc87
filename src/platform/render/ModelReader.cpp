/*
 * Turns parsed JSON into a colour palette and models, checking each field and recording failures
 * as text with the file and a JSON pointer. ReadModel calls ReadPart for each part, which hands
 * its fields to the number, vector and colour readers; these return false once they have recorded
 * an error. The palette and the error list live in the reader, so the palette must be read before
 * the models that name its colours.
 */
#include "platform/render/ModelReader.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

namespace ostrel {

namespace {

using json = nlohmann::json;

// Indexed by PartRole, so the order must follow the enum; a role added without a name here would
// leave a null pointer for ReadPart to compare with.
constexpr std::array<const char*, PART_ROLE_COUNT> POSES = {"Fixed", "Torso", "Head",  "ArmR", "ArmL",
                                                            "LegL",  "LegR",  "WingL", "WingR"};

// `at` followed by `key` as a JSON pointer token ("~" and "/" escaped).
std::string Key(const std::string& at, const std::string& key) {
    std::string token;
    // Each character is replaced once, so the "~" of an escape is not escaped again: "a/b~c"
    // becomes "a~1b~0c".
    for (char c : key)
        token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return at + "/" + token;
}

} // namespace

// An empty pointer means the whole document and is shown as "/". A bad size reads like
// "Archer.json: /parts/2/size/1: a size must be above 0".
void ModelReader::Error(const std::string& file, const std::string& at, const std::string& what) {
    _errors.push_back(file + ": " + (at.empty() ? "/" : at) + ": " + what);
}

void ModelReader::FileError(const std::string& file, const std::string& what, const std::string& pointer) {
    Error(file, pointer, what);
}

bool ModelReader::ReadNumber(const json& j, const std::string& file, const std::string& at, float& out) {
    if (!j.is_number()) {
        Error(file, at, "expected a number");
        return false;
    }
    // Checked as a double, before narrowing: 1e6 passes, 1000001 does not. `out` keeps its old
    // value on failure.
    double value = j.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > 1e6) {
        Error(file, at, "the number is out of range");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Stops at the first bad element, so `out` may be partly overwritten when this returns false.
bool ModelReader::ReadVector(const json& j, const std::string& file, const std::string& at, glm::vec3& out,
                             bool positive) {
    if (!j.is_array() || j.size() != 3) {
        Error(file, at, "expected an array of three numbers");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string place = at + "/" + std::to_string(i);
        if (!ReadNumber(j[static_cast<size_t>(i)], file, place, out[i])) return false;
        // Tested after the narrowing to float, so a tiny positive size that rounds to 0, such as
        // 1e-60, is refused too.
        if (positive && out[i] <= 0) {
            Error(file, place, "a size must be above 0");
            return false;
        }
    }
    return true;
}

bool ModelReader::ReadRgba(const json& j, const std::string& file, const std::string& at, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        Error(file, at, "expected a colour name or [r, g, b] or [r, g, b, a]");
        return false;
    }
    // Three channels leave alpha at 1: [0.2, 0.4, 0.6] gives an opaque colour. `out` is written
    // only once all channels have passed.
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string place = at + "/" + std::to_string(i);
        if (!ReadNumber(j[i], file, place, channels[i])) return false;
        if (channels[i] < 0 || channels[i] > 1) {
            Error(file, place, "a colour channel runs from 0 to 1");
            return false;
        }
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ModelReader::ReadColour(const json& j, const std::string& file, const std::string& at, Color& out) {
    if (!j.is_string()) return ReadRgba(j, file, at, out);
    // Palette names match exactly, letter case included, unlike model names in the catalog.
    auto it = _palette.find(j.get<std::string>());
    if (it == _palette.end()) {
        Error(file, at, "no colour \"" + j.get<std::string>() + "\" in the palette");
        return false;
    }
    out = it->second;
    return true;
}

bool ModelReader::ReadPalette(const json& j, const std::string& file) {
    if (!j.is_object()) {
        Error(file, "", "expected an object of colour names");
        return false;
    }
    // Counts from here because _errors may already hold those of other files.
    const size_t before = _errors.size();
    for (const auto& [name, value] : j.items()) {
        Color colour;
        // Values go straight to ReadRgba, so one palette entry cannot name another. Good entries
        // are kept beside bad ones, which spares the models using them a needless error.
        if (ReadRgba(value, file, Key("", name), colour)) _palette[name] = colour;
    }
    return _errors.size() == before;
}

bool ModelReader::ReadPart(const json& j, const std::string& file, const std::string& at, ModelPart& part) {
    if (!j.is_object()) {
        Error(file, at, "expected an object");
        return false;
    }
    // Looked for first, since the loop below visits only the fields that are present; optional
    // ones left out keep ModelPart's defaults.
    for (const char* required : {"primitive", "offset", "size", "colour"})
        if (!j.contains(required)) {
            Error(file, at, std::string("missing \"") + required + "\"");
            return false;
        }
    for (const auto& [key, value] : j.items()) {
        const std::string place = Key(at, key);
        bool ok = true;
        if (key == "primitive") {
            std::optional<Primitive> shape =
                value.is_string() ? PrimitiveByName(value.get<std::string>()) : std::nullopt;
            if (shape)
                part.shape = *shape;
            else
                Error(file, place, "expected one of cube, sphere, cylinder, cone, plane, torus, diamond");
            ok = shape.has_value();
        } else if (key == "offset") {
            ok = ReadVector(value, file, place, part.position, false);
        } else if (key == "size") {
            ok = ReadVector(value, file, place, part.scale, true);
        } else if (key == "rotation") {
            ok = ReadVector(value, file, place, part.rotation, false);
        } else if (key == "pivot") {
            ok = ReadVector(value, file, place, part.pivot, false);
        } else if (key == "colour") {
            ok = ReadColour(value, file, place, part.color);
        } else if (key == "tint") {
            ok = ReadNumber(value, file, place, part.tint);
            if (ok && (part.tint < 0 || part.tint > 1)) {
                Error(file, place, "the tint runs from 0 to 1");
                ok = false;
            }
        } else if (key == "lit") {
            ok = value.is_boolean();
            if (ok)
                part.lit = value.get<bool>();
            else
                Error(file, place, "expected true or false");
        } else if (key == "pose") {
            ok = false;
            // A value that is not a string skips the loop with ok still false, so it gets the same
            // error as an unknown name.
            for (int i = 0; i < PART_ROLE_COUNT && value.is_string(); ++i)
                if (value.get<std::string>() == POSES[static_cast<size_t>(i)]) {
                    part.role = static_cast<PartRole>(i);
                    ok = true;
                }
            if (!ok)
                Error(file, place,
                      "expected one of Fixed, Torso, Head, ArmR, ArmL, LegL, LegR, WingL, WingR");
        } else {
            Error(file, place, "unknown field");
            ok = false;
        }
        // The first bad field ends this part, but ReadModel still goes on to the next one.
        if (!ok) return false;
    }
    return true;
}

std::optional<Model> ModelReader::ReadModel(const json& j, const std::string& name, const std::string& file) {
    if (!j.is_object()) {
        Error(file, "", "expected an object with \"parts\"");
        return std::nullopt;
    }
    Model model;
    model.name = name;
    // Remembers a failure while the checks go on, so that one reading can report several fields
    // and parts.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        if (key == "floats") {
            if (value.is_boolean())
                model.floats = value.get<bool>();
            else {
                Error(file, "/floats", "expected true or false");
                ok = false;
            }
        } else if (key != "parts") {
            Error(file, Key("", key), "unknown field");
            ok = false;
        }
    }
    auto parts = j.find("parts");
    if (parts == j.end() || !parts->is_array() || parts->empty()) {
        Error(file, "/parts", "expected a list of at least one part");
        return std::nullopt;
    }
    for (size_t i = 0; i < parts->size(); ++i) {
        ModelPart part;
        if (ReadPart((*parts)[i], file, "/parts/" + std::to_string(i), part))
            model.parts.push_back(part);
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    // Part matrices are still empty and the bounds zero here; ModelCatalog::Add fills them through
    // Prepare.
    return model;
}

} // namespace ostrel

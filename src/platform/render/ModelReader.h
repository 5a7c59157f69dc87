#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/render/Model.h"

namespace ostrel {

/// Reads figures written as content: a model is an object with "parts" (drawn in order) and an optional
/// "floats" (true for a model that hovers); a part names its "primitive", "offset" (its centre), "size",
/// "colour" (a name of the palette, or [r, g, b] or [r, g, b, a] from 0 to 1) and optionally its
/// "rotation" (degrees), "tint" (how much of the renderer's colour replaces its own, 0 to 1), "lit"
/// (false for a glowing part), the "pose" it follows (the limb: Fixed, Torso, Head, ArmR, ArmL, LegL,
/// LegR, WingL, WingR) and the "pivot" that limb turns about. Anything else is refused, with its place.
class ModelReader {
public:
    /// Reads the palette: an object of colour names, each [r, g, b] or [r, g, b, a]. False (with errors)
    /// when any entry is wrong.
    bool ReadPalette(const nlohmann::json& json, const std::string& file);
    /// Reads one model named `name` (its path under the models folder, e.g. "unit/Archer"); nothing, with
    /// errors, when any field is wrong.
    std::optional<Model> ReadModel(const nlohmann::json& json, const std::string& name,
                                   const std::string& file);

    /// Every error so far, as "file: /json/pointer: what is wrong".
    const std::vector<std::string>& errors() const { return _errors; }
    /// Adds an error of the file as a whole, or at `pointer` in it.
    void FileError(const std::string& file, const std::string& what, const std::string& pointer = "");

private:
    bool ReadPart(const nlohmann::json& json, const std::string& file, const std::string& at,
                  ModelPart& part);
    bool ReadVector(const nlohmann::json& json, const std::string& file, const std::string& at,
                    glm::vec3& out, bool positive);
    bool ReadColour(const nlohmann::json& json, const std::string& file, const std::string& at, Color& out);
    bool ReadRgba(const nlohmann::json& json, const std::string& file, const std::string& at, Color& out);
    bool ReadNumber(const nlohmann::json& json, const std::string& file, const std::string& at, float& out);
    void Error(const std::string& file, const std::string& at, const std::string& what);

    std::map<std::string, Color> _palette;
    std::vector<std::string> _errors;
};

} // namespace ostrel

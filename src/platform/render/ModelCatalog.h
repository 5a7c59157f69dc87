#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Model.h"

namespace ostrel {

/// The procedural models a MeshRenderer can name: every primitive by its own name ("cube",
/// "sphere", "cylinder", "cone", "plane", "torus", "diamond"), the figures read from a content folder's
/// `models` (LoadFolder: "unit/Archer", "projectile/Arrow", ...) and any model added in code. Names
/// match in any letter case. Shared by every engine.
class ModelCatalog {
public:
    /// The model of that name, or null.
    static const Model* Find(std::string_view name);
    /// Adds (or replaces) a model under its name; it is prepared here (Model::Prepare).
    static void Add(Model model);
    /// Every model name, sorted.
    static std::vector<std::string> Names();

    /// Reads every model of `folder` (each `<name>.json` below it, see ModelReader, with the colours of
    /// `palette.json` at its top) and adds them all; a folder that does not exist holds none. On any
    /// error adds nothing and returns the errors, one line each ("file: /json/pointer: what is wrong").
    static std::string LoadFolder(const std::filesystem::path& folder);
    /// Name of the palette file at the top of a models folder.
    static constexpr const char* PALETTE_FILE = "palette.json";

private:
    static std::map<std::string, Model>& Models();
    static std::string Key(std::string_view name);
};

} // namespace ostrel

#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Model.h"

namespace ostrel {

/// The procedural models a MeshRenderer can name: every primitive by its own name ("cube",
/// "sphere", "cylinder", "cone", "plane", "torus", "diamond"), the built-in models of BuiltinModels
/// ("unit/Archer", "projectile/Arrow", ...) and any model added in code. Names match in any letter
/// case. Shared by every engine; built on first use.
class ModelCatalog {
public:
    /// The model of that name, or null.
    static const Model* Find(std::string_view name);
    /// Adds (or replaces) a model under its name; it is prepared here (Model::Prepare).
    static void Add(Model model);
    /// Every model name, sorted.
    static std::vector<std::string> Names();

private:
    static std::map<std::string, Model>& Models();
    static std::string Key(std::string_view name);
};

} // namespace ostrel

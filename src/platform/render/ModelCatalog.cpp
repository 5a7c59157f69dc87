#include "platform/render/ModelCatalog.h"

#include <cctype>

#include "platform/render/BuiltinModels.h"

namespace ostrel {

std::string ModelCatalog::Key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::map<std::string, Model>& ModelCatalog::Models() {
    static std::map<std::string, Model> models = [] {
        std::map<std::string, Model> built;
        for (int i = 0; i < PRIMITIVE_COUNT; ++i) {
            Model m;
            m.name = PrimitiveName(static_cast<Primitive>(i));
            ModelPart part;
            part.shape = static_cast<Primitive>(i);
            part.tint = 1;
            m.parts.push_back(part);
            m.Prepare();
            built[m.name] = m;
        }
        for (Model& m : BuiltinModels::All()) {
            m.Prepare();
            built[Key(m.name)] = std::move(m);
        }
        return built;
    }();
    return models;
}

const Model* ModelCatalog::Find(std::string_view name) {
    auto& models = Models();
    auto it = models.find(Key(name));
    return it == models.end() ? nullptr : &it->second;
}

void ModelCatalog::Add(Model model) {
    model.Prepare();
    std::string key = Key(model.name);
    Models()[key] = std::move(model);
}

std::vector<std::string> ModelCatalog::Names() {
    std::vector<std::string> names;
    for (const auto& [key, model] : Models())
        names.push_back(model.name);
    return names;
}

} // namespace ostrel

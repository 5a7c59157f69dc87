/*
 * Keeps models in one shared map under lower-cased names, filled with the primitives on first use
 * and extended through Add. LoadFolder reads the palette, then the model files, collecting errors
 * in a single reader, and adds the results once all have passed. Find hands out pointers into the
 * map; they survive later additions, but adding the same name again overwrites the model they
 * point to.
 */
#include "platform/render/ModelCatalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/render/ModelReader.h"

namespace ostrel {

std::string ModelCatalog::Key(std::string_view name) {
    std::string key(name);
    // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast.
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
            // Stored without Key, so Find reaches a primitive only if its name is already lower
            // case.
            built[m.name] = m;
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
    // Taken before the move below, which may leave the name empty.
    std::string key = Key(model.name);
    Models()[key] = std::move(model);
}

namespace {

// The file's JSON, or nothing with the reader told why.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, ModelReader& reader) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the failure flag on text, not on in, so it passes here and is reported as
    // invalid JSON.
    if (!in || in.bad()) {
        reader.FileError(file.string(), "could not be read");
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        reader.FileError(file.string(), "invalid JSON");
        return std::nullopt;
    }
    return json;
}

} // namespace

std::string ModelCatalog::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {};
    ModelReader reader;
    // Comes before the models because colour names are looked up while a part is read; without
    // this file, models can still give colours as arrays.
    const fs::path palette = folder / PALETTE_FILE;
    if (fs::exists(palette, ec))
        if (std::optional<nlohmann::json> json = ReadJson(palette, reader))
            reader.ReadPalette(*json, palette.string());

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json" && it->path() != palette && it->is_regular_file(ec))
            files.push_back(it->path());
    if (ec) reader.FileError(folder.string(), "cannot be listed: " + ec.message());
    // Listing order is unspecified; sorting fixes the order of the errors and which file wins when
    // two names differ in letter case alone.
    std::sort(files.begin(), files.end());

    std::vector<Model> models;
    for (const fs::path& file : files) {
        std::optional<nlohmann::json> json = ReadJson(file, reader);
        if (!json) continue;
        // folder/unit/Archer.json becomes "unit/Archer", with forward slashes on any platform.
        const std::string name = fs::relative(file, folder, ec).replace_extension().generic_string();
        if (std::optional<Model> model = reader.ReadModel(*json, name, file.string()))
            models.push_back(std::move(*model));
    }
    std::string report;
    for (const std::string& error : reader.errors())
        report += error + "\n";
    if (!report.empty()) return report;
    for (Model& model : models)
        Add(std::move(model));
    return {};
}

std::vector<std::string> ModelCatalog::Names() {
    std::vector<std::string> names;
    for (const auto& [key, model] : Models())
        names.push_back(model.name);
    return names;
}

} // namespace ostrel

/*
 * Keeps the one shared table of procedural models and fills it from three sources: the primitives
 * on first use, models handed to Add, and JSON files below a folder. Find and Add share a
 * lower-case key, while each model keeps its name as written. LoadFolder reads the palette first,
 * then parses the model files into a local list with one ModelReader gathering the errors, and
 * touches the table only if there were none.
 */
#include "platform/render/ModelCatalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/StrictJsonParser.h"
#include "platform/core/FileReader.h"
#include "platform/render/ModelReader.h"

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
            // Prepared and stored directly, because Add would call Models() again while its static
            // is still being initialised.
            m.Prepare();
            // Stored without Key, so PrimitiveName has to give lower-case names for Find to reach
            // them.
            built[m.name] = m;
        }
        return built;
    }();
    return models;
}

const Model* ModelCatalog::Find(std::string_view name) {
    auto& models = Models();
    auto it = models.find(Key(name));
    // Points into the map itself: adding other models leaves it valid, and replacing this one
    // changes the model it points to.
    return it == models.end() ? nullptr : &it->second;
}

void ModelCatalog::Add(Model model) {
    model.Prepare();
    std::string key = Key(model.name);
    Models()[key] = std::move(model);
}

namespace {

// The file's JSON, or nothing with the reader told why.
// Read as strictly as the rest of the content: a key given twice, bad JSON (with its line and column)
// and a file that cannot be read are each an error at their place.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, ModelReader& reader) {
    std::string text, why;
    if (!FileReader::Read(file, FileReader::MAX_TEXT_BYTES, text, why)) {
        reader.FileError(file.string(), "could not be read: " + why);
        return std::nullopt;
    }
    nlohmann::json json;
    ContentError error;
    if (!StrictJsonParser::Parse(text, json, error)) {
        reader.FileError(file.string(), error.message, error.pointer);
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
    const fs::path palette = folder / PALETTE_FILE;
    // Without a palette, models can still give their colours as channel arrays.
    if (fs::exists(palette, ec))
        if (std::optional<nlohmann::json> json = ReadJson(palette, reader))
            reader.ReadPalette(*json, palette.string());

    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json" || it->path() == palette) continue;
        // A separate code, since a failure stored in ec would end the walk.
        std::error_code kind;
        // A folder named like a model is a mistake to say; links, loops and the rest are read (and said).
        if (it->is_directory(kind) && !it->is_symlink(kind))
            reader.FileError(it->path().string(), "is a folder, not a model file");
        else
            files.push_back(it->path());
    }
    if (ec) reader.FileError(folder.string(), "cannot be listed: " + ec.message());
    // Directory order is unspecified; sorting fixes the order of the errors and, for names
    // differing only in case, which model stays in the table: the last one added.
    std::sort(files.begin(), files.end());

    std::vector<Model> models;
    for (const fs::path& file : files) {
        std::optional<nlohmann::json> json = ReadJson(file, reader);
        if (!json) continue;
        // "unit/Archer.json" below the folder becomes "unit/Archer", with forward slashes on every
        // platform.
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

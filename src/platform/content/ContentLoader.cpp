#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/content/JsonFieldReader.h"
#include "platform/core/Cloner.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

using nlohmann::json;

namespace fs = std::filesystem;

struct ContentLoader::PendingObject {
    Component* component;
    const nlohmann::json* data;
    std::string pointer;
};

struct ContentLoader::Tree {
    std::string file;
    bool scene = false;
    std::vector<GameObject*> roots;
    std::vector<PendingObject> pending;
};

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A scene's "name", else its file name.
std::string SceneName(const nlohmann::json& j, const std::string& path) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>()
                                            : std::filesystem::path(path).filename().string();
}

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? "~0" : (c == '/' ? "~1" : std::string(1, c));
    return out;
}

void CheckKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& file,
               const std::string& pointer, ContentErrors& errors) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!known)
            errors.push_back({file, pointer + "/" + Escape(it.key()), "unknown field \"" + it.key() + "\""});
    }
}

} // namespace

ContentLoader::ContentLoader(Engine& engine) : _engine(engine) {}
ContentLoader::~ContentLoader() = default;

bool ContentLoader::AddDirectory(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        _errors.push_back({root.string(), "", "content folder not found"});
        return false;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string rel = fs::relative(file, root).replace_extension().generic_string();
        if (!StartsWith(rel, "templates/") && !StartsWith(rel, "assets/") && !StartsWith(rel, "scenes/") &&
            rel != "project")
            continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        AddText(rel, text.str(), file.string());
    }
    return true;
}

void ContentLoader::AddText(const std::string& path, const std::string& text, const std::string& fileName) {
    Source source;
    source.path = path;
    source.file = fileName.empty() ? path + ".json" : fileName;
    source.parsed = Parse(source, text);
    _sources.push_back(std::move(source));
}

bool ContentLoader::Parse(Source& source, const std::string& text) {
    try {
        source.json = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        size_t colon = what.rfind(": ");
        _errors.push_back({source.file, "",
                           "invalid JSON at " + LineAndColumn(text, e.byte) + ": " +
                               (colon == std::string::npos ? what : what.substr(colon + 2))});
        return false;
    }
    if (!source.json.is_object()) {
        _errors.push_back({source.file, "", "expected an object at the top"});
        return false;
    }
    return true;
}

std::string ContentLoader::ErrorReport() const {
    std::string report;
    for (const ContentError& e : _errors)
        report += e.ToString() + "\n";
    return report;
}

std::unique_ptr<GameObject> ContentLoader::BuildObject(const json& j, const std::string& file,
                                                       const std::string& pointer, Tree& tree, bool inScene) {
    if (!j.is_object()) {
        _errors.push_back({file, pointer, "expected an object"});
        return nullptr;
    }
    auto readPose = [&](GameObject& go) {
        Transform* t = go.transform();
        float f[3];
        auto vec3 = [&](const char* key, glm::vec3& out, bool allowNumber) {
            auto it = j.find(key);
            if (it == j.end()) return false;
            if (allowNumber && it->is_number()) {
                out = glm::vec3(it->get<float>());
                return true;
            }
            if (it->is_array() && it->size() == 3 &&
                std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
                for (int i = 0; i < 3; ++i)
                    f[i] = (*it)[i].get<float>();
                out = {f[0], f[1], f[2]};
                return true;
            }
            _errors.push_back(
                {file, pointer + "/" + key,
                 allowNumber ? "expected a number or a list of 3 numbers" : "expected a list of 3 numbers"});
            return false;
        };
        glm::vec3 v;
        if (vec3("position", v, false)) t->SetLocalPosition(v);
        if (vec3("rotation", v, false)) t->SetLocalRotation(EulerToQuat(v));
        if (vec3("scale", v, true)) t->SetLocalScale(v);
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                go.SetName(it->get<std::string>());
            else
                _errors.push_back({file, pointer + "/name", "expected a text"});
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                go.SetActive(it->get<bool>());
            else
                _errors.push_back({file, pointer + "/active", "expected true or false"});
        }
    };

    if (inScene && j.contains("template")) {
        CheckKeys(j, {"template", "name", "active", "position", "rotation", "scale"}, file, pointer, _errors);
        const json& ref = j["template"];
        Object* found = ref.is_string() ? _staging->Find(ref.get<std::string>()) : nullptr;
        if (!found && ref.is_string()) found = _engine.resources().Find(ref.get<std::string>());
        auto* original = dynamic_cast<GameObject*>(found);
        if (!original) {
            _errors.push_back({file, pointer + "/template",
                               ref.is_string() ? "no template \"" + ref.get<std::string>() + "\""
                                               : "expected a template path"});
            return nullptr;
        }
        Cloner cloner;
        std::unique_ptr<GameObject> copy = std::move(cloner.Clone({original}).front());
        readPose(*copy);
        return copy;
    }

    CheckKeys(j,
              {"name", "layer", "tag", "active", "position", "rotation", "scale", "components", "children"},
              file, pointer, _errors);
    std::unique_ptr<GameObject> go = GameObject::NewDetached("GameObject");
    if (auto it = j.find("layer"); it != j.end()) {
        int layer = -1;
        if (it->is_number_integer()) layer = it->get<int>();
        if (it->is_string()) layer = LayerNames::NameToLayer(it->get<std::string>());
        if (layer < 0 || layer > 31)
            _errors.push_back({file, pointer + "/layer", "unknown layer " + it->dump()});
        else
            go->layer = layer;
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            go->tag = it->get<std::string>();
        else
            _errors.push_back({file, pointer + "/tag", "expected a text"});
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            _errors.push_back({file, pointer + "/components", "expected a list"});
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& cj = (*it)[i];
                std::string cp = pointer + "/components/" + std::to_string(i);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    _errors.push_back({file, cp, "a component needs a \"type\" text"});
                    continue;
                }
                const std::string typeName = cj["type"].get<std::string>();
                const ComponentType* type = TypeRegistry::FindComponent(typeName);
                if (!type) {
                    _errors.push_back({file, cp + "/type", "unknown component type \"" + typeName + "\""});
                    continue;
                }
                Component* c = go->AddComponentUnhooked(*type);
                if (!c) continue;
                if (auto e = cj.find("enabled"); e != cj.end()) {
                    if (e->is_boolean())
                        c->InitEnabled(e->get<bool>());
                    else
                        _errors.push_back({file, cp + "/enabled", "expected true or false"});
                }
                tree.pending.push_back({c, &cj, cp});
            }
        }
    }
    readPose(*go);
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            _errors.push_back({file, pointer + "/children", "expected a list"});
        } else {
            std::set<std::string> names;
            for (size_t i = 0; i < it->size(); ++i) {
                std::string cp = pointer + "/children/" + std::to_string(i);
                std::unique_ptr<GameObject> child = BuildObject((*it)[i], file, cp, tree, inScene);
                if (!child) continue;
                if (!names.insert(child->GetName()).second)
                    _errors.push_back(
                        {file, cp + "/name", "duplicate name \"" + child->GetName() + "\" among siblings"});
                go->AttachChild(std::move(child));
            }
        }
    }
    return go;
}

Object* ContentLoader::Resolve(const std::string& text, const FieldType& type, std::string& why, Tree* tree) {
    (void)type;
    std::string path = text, inner, componentName;
    size_t hash = text.find('#');
    if (hash != std::string::npos) {
        path = text.substr(0, hash);
        inner = text.substr(hash + 1);
        size_t colon = inner.rfind(':');
        if (colon != std::string::npos) {
            componentName = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
    }
    GameObject* start = nullptr;
    if (path.empty()) {
        if (!tree) {
            why = "\"#\" paths name objects inside a template or scene";
            return nullptr;
        }
        if (!tree->scene) {
            start = tree->roots.empty() ? nullptr : tree->roots.front();
        } else {
            // In a scene the first name is a root object's.
            size_t slash = inner.find('/');
            std::string first = inner.substr(0, slash);
            inner = slash == std::string::npos ? "" : inner.substr(slash + 1);
            for (GameObject* r : tree->roots)
                if (r->GetName() == first) start = r;
            if (!start) {
                why = "no root object named \"" + first + "\"";
                return nullptr;
            }
        }
    } else {
        Object* found = _staging->Find(path);
        if (!found) found = _engine.resources().Find(path);
        if (!found) return nullptr;
        if (hash == std::string::npos) return found;
        start = dynamic_cast<GameObject*>(found);
        if (!start) {
            why = "\"" + path + "\" is not a template";
            return nullptr;
        }
    }
    if (!start) return nullptr;
    Transform* t = start->transform();
    if (!inner.empty()) t = t->Find(inner);
    if (!t) {
        why = "no object at \"" + inner + "\"";
        return nullptr;
    }
    GameObject* go = t->gameObject();
    if (componentName.empty()) return go;
    for (const auto& c : go->Components())
        if (c->Type().name == componentName) return c.get();
    why = "no " + componentName + " on \"" + go->GetName() + "\"";
    return nullptr;
}

void ContentLoader::FillTree(Tree& tree) {
    ReferenceResolver resolve = [this, &tree](const std::string& text, const FieldType& type,
                                              std::string& why) { return Resolve(text, type, why, &tree); };
    for (PendingObject& p : tree.pending) {
        JsonFieldReader reader(*p.data, tree.file, p.pointer, _errors, resolve);
        p.component->Fields(reader);
        reader.ReportUnknown({"type", "enabled"});
    }
}

bool ContentLoader::Load() {
    ResourceStore staging;
    _staging = &staging;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::pair<Asset*, const Source*>> assets;

    for (const Source& s : _sources) {
        if (!s.parsed || s.path != "project") continue;
        CheckKeys(s.json, {"layers"}, s.file, "", _errors);
        if (auto it = s.json.find("layers"); it != s.json.end()) {
            if (!it->is_array() || it->size() > 32 ||
                !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); }))
                _errors.push_back({s.file, "/layers", "expected a list of at most 32 layer names"});
            else
                LayerNames::Set(it->get<std::vector<std::string>>());
        }
    }
    // Templates and assets first (their objects exist before any reference is read), then their
    // fields, then scenes, which may place copies of finished templates.
    for (const Source& s : _sources) {
        if (!s.parsed) continue;
        if (StartsWith(s.path, "templates/")) {
            auto tree = std::make_unique<Tree>();
            tree->file = s.file;
            std::unique_ptr<GameObject> root = BuildObject(s.json, s.file, "", *tree, false);
            if (!root) continue;
            if (!s.json.contains("name")) root->SetName(fs::path(s.path).filename().string());
            tree->roots.push_back(staging.AddTemplate(s.path, std::move(root)));
            _trees.push_back(std::move(tree));
        } else if (StartsWith(s.path, "assets/")) {
            const json& j = s.json;
            const AssetType* type = j.contains("type") && j["type"].is_string()
                                        ? TypeRegistry::FindAsset(j["type"].get<std::string>())
                                        : nullptr;
            if (!type) {
                _errors.push_back({s.file, "/type",
                                   j.contains("type") ? "unknown asset type " + j["type"].dump()
                                                      : "an asset needs a \"type\" text"});
                continue;
            }
            std::unique_ptr<Asset> asset = type->create();
            asset->SetName(fs::path(s.path).filename().string());
            assets.emplace_back(staging.AddAsset(s.path, std::move(asset)), &s);
        }
    }
    for (auto& tree : _trees)
        FillTree(*tree);
    for (auto& [asset, source] : assets) {
        ReferenceResolver resolve = [this](const std::string& text, const FieldType& type, std::string& why) {
            return Resolve(text, type, why, nullptr);
        };
        JsonFieldReader reader(source->json, source->file, "", _errors, resolve);
        asset->Fields(reader);
        reader.ReportUnknown({"type"});
    }

    std::set<std::string> sceneNames;
    for (const Source& s : _sources) {
        if (!s.parsed || !StartsWith(s.path, "scenes/")) continue;
        CheckKeys(s.json, {"name", "base", "objects"}, s.file, "", _errors);
        std::string name = SceneName(s.json, s.path);
        if (!sceneNames.insert(name).second) {
            _errors.push_back({s.file, "/name", "a second scene named \"" + name + "\""});
            continue;
        }
        // A scene with a "base" is that scene's objects followed by its own: a development scene adds a
        // component to the main scene without copying it.
        std::vector<const Source*> parts;
        if (auto it = s.json.find("base"); it != s.json.end()) {
            const Source* base = nullptr;
            for (const Source& other : _sources)
                if (other.parsed && StartsWith(other.path, "scenes/") && &other != &s && it->is_string() &&
                    SceneName(other.json, other.path) == it->get<std::string>())
                    base = &other;
            if (!base || base->json.contains("base")) {
                _errors.push_back(
                    {s.file, "/base", "expected the name of a scene without a base, found " + it->dump()});
                continue;
            }
            parts.push_back(base);
        }
        parts.push_back(&s);
        auto scene = std::make_unique<Scene>(name, true);
        auto tree = std::make_unique<Tree>();
        tree->file = s.file;
        tree->scene = true;
        std::set<std::string> names;
        for (const Source* part : parts) {
            const json* objects = part->json.contains("objects") ? &part->json["objects"] : nullptr;
            if (objects && !objects->is_array()) {
                _errors.push_back({part->file, "/objects", "expected a list"});
                objects = nullptr;
            }
            for (size_t i = 0; objects && i < objects->size(); ++i) {
                std::string pointer = "/objects/" + std::to_string(i);
                std::unique_ptr<GameObject> root =
                    BuildObject((*objects)[i], part->file, pointer, *tree, true);
                if (!root) continue;
                if (!names.insert(root->GetName()).second)
                    _errors.push_back({part->file, pointer + "/name",
                                       "duplicate name \"" + root->GetName() + "\" among root objects"});
                tree->roots.push_back(GameObject::AttachRoot(*scene, std::move(root)));
            }
        }
        FillTree(*tree);
        _trees.push_back(std::move(tree));
        scenes.push_back(std::move(scene));
    }

    _trees.clear();
    _staging = nullptr;
    if (!_errors.empty()) return false; // staging and the scenes go away unused: nothing half-loaded
    _engine.resources().Adopt(staging);
    for (auto& scene : scenes)
        _engine.AddSceneTemplate(std::move(scene));
    return true;
}

std::string LoadContentFolder(Engine& engine, const fs::path& root) {
    ContentLoader loader(engine);
    if (!loader.AddDirectory(root) || !loader.Load()) return loader.ErrorReport();
    return {};
}

} // namespace ostrel

/*
 * Turns JSON sources into templates, assets and scenes, or into a list of errors with nothing
 * handed over. The Add methods collect parsed sources and patches; Load then applies the patches,
 * reads the layers, builds templates and assets into a staging store, fills their fields and
 * builds the scenes last. Building and filling are separate passes: components are created first
 * and queued as pending, so a reference may name an object that appears later. Faults go to
 * _errors while work goes on, so one run can report many. Only with no errors do the staging store
 * and scenes reach the engine.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>
#include <utility>

#include "platform/content/ContentPatch.h"
#include "platform/content/JsonFieldReader.h"
#include "platform/content/StrictJsonParser.h"
#include "platform/core/Cloner.h"
#include "platform/core/FileReader.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Math3D.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

using nlohmann::json;

namespace fs = std::filesystem;

// A component that exists but whose fields are still unread. `data` points into the JSON of a
// source, so that JSON must not change or move between building and FillTree; the patches are
// applied before any entry is made.
struct ContentLoader::PendingObject {
    Component* component;
    const nlohmann::json* data;
    std::string file;
    std::string pointer;
    GameObject* anchor = nullptr; // what "#" paths start from, when not the tree's root
    bool overrides = false;       // an instance's override of fields only: no "type" or "enabled"
};

// The bookkeeping for one template or scene: its root objects, against which "#" paths are
// resolved, and the components still to fill. The roots are plain pointers; the staging store or
// the scene owns the objects.
struct ContentLoader::Tree {
    std::string file;
    bool scene = false;
    std::vector<GameObject*> roots;
    std::vector<PendingObject> pending;
};

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A scene's "name", else its file name.
std::string SceneName(const nlohmann::json& j, const std::string& path) {
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>()
                                            : std::filesystem::path(path).filename().string();
}

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going character by character
// keeps the "~" of a fresh "~1" from being escaped again.
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? "~0" : (c == '/' ? "~1" : std::string(1, c));
    return out;
}

bool ReadWholeFile(const fs::path& file, std::string& text, std::string& error) {
    return FileReader::Read(file, FileReader::MAX_TEXT_BYTES, text, error);
}

// Reports each key outside the allowed list, so that a misspelt field is an error and not silently
// ignored. `j` must be an object; callers check that first.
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
    // Only the content's own places are read, so a wrong --content folder is not walked whole.
    std::vector<fs::path> files;
    // symlink_status looks at the entry itself, so a folder that is absent is skipped quietly,
    // while a link that leads nowhere still counts as present and gets its error from
    // ListJsonFiles.
    for (const char* folder : {"templates", "assets", "scenes"})
        if (fs::exists(fs::symlink_status(root / folder, ec))) ListJsonFiles(root / folder, 0, files);
    if (fs::exists(fs::symlink_status(root / "project.json", ec))) files.push_back(root / "project.json");
    // Directories are listed in no fixed order. Sorting makes the build order and the order of
    // errors the same on every run.
    std::sort(files.begin(), files.end());
    // The path relative to the root, without extension and with forward slashes, becomes the name
    // that references use: root/templates/ui/Slot.json is "templates/ui/Slot".
    for (const fs::path& file : files)
        AddFile(file, file.lexically_relative(root).replace_extension().generic_string());
    // True says only that the folder was there. Files that failed are in _errors, and these make
    // Load fail later.
    return true;
}

bool ContentLoader::AddFile(const fs::path& file, const std::string& path) {
    std::string text, error;
    if (!ReadWholeFile(file, text, error)) {
        _errors.push_back({file.string(), "", "could not be read: " + error});
        // Remembering the path lets later references to it stay quiet, so one unreadable file does
        // not bring an error from everything that uses it.
        _broken.insert(path);
        return false;
    }
    AddText(path, text, file.string());
    return true;
}

// Walks one folder of content, never following a link to a folder; anything that cannot be read is an
// error at its path.
void ContentLoader::ListJsonFiles(const fs::path& dir, int depth, std::vector<fs::path>& files) {
    std::error_code ec;
    // Bounds the recursion into subfolders with the same limit the parser has for nested JSON.
    if (depth > static_cast<int>(StrictJsonParser::MAX_DEPTH)) {
        _errors.push_back({dir.string(), "", "folders nested too deep"});
        return;
    }
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        std::error_code entryError;
        // `own` describes the entry itself and `target` what a link leads to. A linked .json file
        // is therefore read, while a linked folder matches neither branch and is passed over, so a
        // link back to a parent cannot cause a loop.
        fs::file_status own = it->symlink_status(entryError);
        fs::file_status target = entryError ? own : fs::status(path, entryError);
        if (entryError) {
            _errors.push_back({path.string(), "", "could not be read: " + entryError.message()});
        } else if (fs::is_directory(own)) {
            ListJsonFiles(path, depth + 1, files);
        } else if (fs::is_regular_file(target) && path.extension() == ".json") {
            files.push_back(path);
        }
    }
    // An error while listing ends the loop above, so it is reported here once for the folder;
    // files found before it stay in the list.
    if (ec) _errors.push_back({dir.string(), "", "could not be read: " + ec.message()});
}

void ContentLoader::AddText(const std::string& path, const std::string& text, const std::string& fileName) {
    Source source;
    source.path = path;
    // Without a file name, errors name the store path with ".json" added.
    source.file = fileName.empty() ? path + ".json" : fileName;
    source.parsed = Parse(source, text);
    // A source that failed to parse is still stored, with `parsed` false. Every later pass has to
    // test that flag before it uses the JSON.
    if (!source.parsed) _broken.insert(path);
    _sources.push_back(std::move(source));
}

void ContentLoader::AddPatch(const std::string& text, const std::string& fileName) {
    Source patch;
    patch.file = fileName;
    ContentError error{fileName, "", ""};
    if (!StrictJsonParser::Parse(text, patch.json, error)) {
        _errors.push_back(error);
        return;
    }
    if (!patch.json.is_object() && !patch.json.is_array()) {
        _errors.push_back(
            {fileName, "", "expected a patch {\"template\": ..., \"overrides\": ...} or a list of them"});
        return;
    }
    // The patch is only kept here. Its target is looked up in ApplyPatches, so patches may be
    // added before the files they change.
    patch.parsed = true;
    _patches.push_back(std::move(patch));
}

bool ContentLoader::AddPatchFile(const fs::path& file) {
    std::string text, error;
    if (!ReadWholeFile(file, text, error)) {
        _errors.push_back({file.string(), "", "could not be read: " + error});
        return false;
    }
    AddPatch(text, file.string());
    return true;
}

void ContentLoader::ApplyPatches() {
    // Patches run in the order they were added, and each works on the JSON as the earlier ones
    // left it.
    for (const Source& patch : _patches) {
        const bool list = patch.json.is_array();
        // A single patch is wrapped in a list so that one loop serves both forms. Only the error
        // pointers differ: "/0", "/1" and so on for a list, and an empty one for a single patch.
        const json one = list ? json() : patch.json;
        const json& entries = list ? patch.json : json::array({one});
        for (size_t i = 0; i < entries.size(); ++i) {
            const json& entry = entries[i];
            const std::string pointer = list ? "/" + std::to_string(i) : "";
            if (!entry.is_object()) {
                _errors.push_back({patch.file, pointer, "expected {\"template\": ..., \"overrides\": ...}"});
                continue;
            }
            CheckKeys(entry, {"template", "overrides"}, patch.file, pointer, _errors);
            const json& ref = entry.contains("template") ? entry["template"] : json();
            std::string path = ref.is_string() ? ref.get<std::string>() : std::string();
            // Both spellings name the same source: "templates/Slot.json" is cut to
            // "templates/Slot".
            if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
                path.resize(path.size() - 5);
            Source* target = nullptr;
            // The loop does not stop at a match, so if two sources share a path the last one is
            // patched. InstanceTemplate picks its base by the same rule.
            for (Source& s : _sources)
                if (s.parsed && s.path == path) target = &s;
            if (!target) {
                _errors.push_back(
                    {patch.file, pointer + "/template",
                     ref.is_string() ? "no content file \"" + path + "\"" : "expected a store path"});
                continue;
            }
            ContentPatch::Apply(target->json, path,
                                entry.contains("overrides") ? entry["overrides"] : json::object(), patch.file,
                                pointer, _errors);
        }
    }
}

bool ContentLoader::Parse(Source& source, const std::string& text) {
    ContentError error{source.file, "", ""};
    if (!StrictJsonParser::Parse(text, source.json, error)) {
        _errors.push_back(error);
        return false;
    }
    // Later passes look up keys in the top value without checking its kind, so anything but an
    // object is refused here.
    if (!source.json.is_object()) {
        _errors.push_back({source.file, "", "expected an object at the top"});
        return false;
    }
    return true;
}

std::string ContentLoader::ErrorReport() const {
    // A template placed in others is read again for each: its faults are said once.
    std::string report;
    // The set only filters out lines already said; the report keeps the order in which the errors
    // were found.
    std::set<std::string> said;
    for (const ContentError& e : _errors)
        if (std::string line = e.ToString(); said.insert(line).second) report += line + "\n";
    return report;
}

// "position", "rotation", "scale", "name" and "active", shared by built objects and placed copies.
void ContentLoader::ReadPose(const json& j, const std::string& file, const std::string& pointer,
                             GameObject& go) {
    Transform* t = go.transform();
    // Returns true only when the key is present and was read. A missing key therefore leaves the
    // object as it is, which lets a placed copy keep its template's pose.
    auto vec3 = [&](const char* key, glm::vec3& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        float f = 0;
        // A single number scales evenly: "scale": 2 becomes (2, 2, 2). Position and rotation have
        // no such short form and go on to the three-part read.
        if (std::string(key) == "scale" && it->is_number()) {
            if (!JsonFieldReader::ReadValue(*it, &f, FieldTypeOf<float>::Get(), file, pointer + "/" + key,
                                            _errors, nullptr))
                return false;
            out = glm::vec3(f);
            return true;
        }
        return JsonFieldReader::ReadValue(*it, &out, FieldTypeOf<glm::vec3>::Get(), file, pointer + "/" + key,
                                          _errors, nullptr);
    };
    // Positions within 10 km and scales within 1000 times: anything larger is a typing slip that would
    // put the object (and the navigation mesh or the camera that follows it) out of reach.
    auto within = [&](const char* key, const glm::vec3& value, float most) {
        if (std::abs(value.x) <= most && std::abs(value.y) <= most && std::abs(value.z) <= most) return true;
        _errors.push_back({file, pointer + "/" + key,
                           std::string("must be between -") + std::to_string(static_cast<int>(most)) +
                               " and " + std::to_string(static_cast<int>(most)) + ", found " +
                               j[key].dump()});
        return false;
    };
    glm::vec3 v;
    // The range check comes before the setter, so a value out of range is reported and never
    // applied.
    if (vec3("position", v) && within("position", v, MAX_POSITION)) t->SetLocalPosition(v);
    if (vec3("rotation", v)) t->SetLocalRotation(EulerToQuat(v));
    // A scale of 0 is allowed: objects that an animation grows start from nothing.
    if (vec3("scale", v) && within("scale", v, MAX_SCALE)) t->SetLocalScale(v);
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
}

// A scene object {"template": ...} placing a copy of a finished template.
std::unique_ptr<GameObject> ContentLoader::PlaceTemplate(const json& j, const std::string& file,
                                                         const std::string& pointer) {
    // A copy placed straight into a scene takes a name, a pose and "active", but no "overrides";
    // these belong to instances inside templates.
    CheckKeys(j, {"template", "name", "active", "position", "rotation", "scale"}, file, pointer, _errors);
    const json& ref = j["template"];
    // The staging store is asked first, so a template of this load wins over one of the same path
    // that the engine already holds.
    Object* found = ref.is_string() ? _staging->Find(ref.get<std::string>()) : nullptr;
    if (!found && ref.is_string()) found = _engine.resources().Find(ref.get<std::string>());
    auto* original = dynamic_cast<GameObject*>(found);
    if (!original && ref.is_string() && _broken.count(ref.get<std::string>()))
        return nullptr; // reported already
    if (!original) {
        _errors.push_back({file, pointer + "/template",
                           ref.is_string() ? "no template \"" + ref.get<std::string>() + "\""
                                           : "expected a template path"});
        return nullptr;
    }
    // Counts the template's whole tree with a list of open nodes, before anything is copied, so a
    // copy that would pass the limit is never made.
    size_t size = 0;
    std::vector<const GameObject*> open{original};
    while (!open.empty()) {
        const GameObject* at = open.back();
        open.pop_back();
        ++size;
        for (size_t i = 0; i < at->childCount(); ++i)
            open.push_back(at->GetChild(i));
    }
    if (!CountObjects(size, file, pointer)) return nullptr;
    Cloner cloner;
    // The template's fields are already filled when scenes are built, so the copy is complete and
    // adds nothing to the pending list. ReadPose runs afterwards, so the entry's own values win
    // over the template's.
    std::unique_ptr<GameObject> copy = std::move(cloner.Clone({original}).front());
    _staging->SetPlace(copy.get(), {file, pointer});
    ReadPose(j, file, pointer, *copy);
    return copy;
}

void ContentLoader::ReadLayerAndTag(const json& j, const std::string& file, const std::string& pointer,
                                    GameObject& go) {
    if (auto it = j.find("layer"); it != j.end()) {
        // -1 stands for "not valid" until a number or a name proves good. The number is compared
        // in 64 bits before it is narrowed, so 4294967296 is refused and does not wrap round to
        // layer 0. Negative and fractional numbers are not unsigned and keep the -1.
        int layer = -1;
        if (it->is_number_unsigned())
            layer = it->get<uint64_t>() <= 31 ? static_cast<int>(it->get<uint64_t>()) : -1;
        if (it->is_string()) layer = LayerNames::NameToLayer(it->get<std::string>());
        if (layer < 0 || layer > 31)
            _errors.push_back({file, pointer + "/layer", "unknown layer " + it->dump()});
        else
            go.layer = layer;
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            go.tag = it->get<std::string>();
        else
            _errors.push_back({file, pointer + "/tag", "expected a text"});
    }
}

// Adds the listed components unfilled; their fields are read once every object exists.
void ContentLoader::AddComponents(const json& list, const std::string& file, const std::string& pointer,
                                  GameObject& go, Tree& tree) {
    if (!list.is_array()) {
        _errors.push_back({file, pointer, "expected a list"});
        return;
    }
    bool hasTransform = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& cj = list[i];
        std::string cp = pointer + "/" + std::to_string(i);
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
        // std::exchange gives back the old flag while setting it, so the first transform passes
        // and the second is reported. For other types the test stops early and the flag stays
        // untouched.
        if (type->transform && std::exchange(hasTransform, true)) {
            _errors.push_back({file, cp + "/type", "a second transform (" + typeName + ") on one object"});
            continue;
        }
        // Types are compared by the address of their descriptor, against the components the object
        // holds by now, including those added earlier in this list.
        if (type->onePerObject && std::any_of(go.Components().begin(), go.Components().end(),
                                              [&](const auto& other) { return &other->Type() == type; })) {
            _errors.push_back({file, cp + "/type", "a second " + typeName + " on one object"});
            continue;
        }
        Component* c = go.AddComponentUnhooked(*type);
        if (!c) continue;
        // "enabled" is settled here and not with the other fields; FillTree later accepts the key
        // without reading it.
        if (auto e = cj.find("enabled"); e != cj.end()) {
            if (e->is_boolean())
                c->InitEnabled(e->get<bool>());
            else
                _errors.push_back({file, cp + "/enabled", "expected true or false"});
        }
        _staging->SetPlace(c, {file, cp});
        // The entry keeps the address of the list element itself, not of a copy. Its position in
        // the queue matters too: FillTree reads entries in order, so an override queued later
        // wins.
        tree.pending.push_back({c, &cj, file, cp});
    }
}

void ContentLoader::AddChildren(const json& list, const std::string& file, const std::string& pointer,
                                GameObject& go, Tree& tree, bool inScene) {
    if (!list.is_array()) {
        _errors.push_back({file, pointer, "expected a list"});
        return;
    }
    // Paths such as "Body/Arm" find children by name, so two siblings with one name would make a
    // path ambiguous.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string cp = pointer + "/" + std::to_string(i);
        std::unique_ptr<GameObject> child = BuildObject(list[i], file, cp, tree, inScene);
        // A child that could not be built has its error recorded already; its siblings are still
        // built, so their faults are found in the same run.
        if (!child) continue;
        if (!names.insert(child->GetName()).second)
            _errors.push_back(
                {file, cp + "/name", "duplicate name \"" + child->GetName() + "\" among siblings"});
        go.AttachChild(std::move(child));
    }
}

std::unique_ptr<GameObject> ContentLoader::BuildObject(const json& j, const std::string& file,
                                                       const std::string& pointer, Tree& tree, bool inScene) {
    if (!j.is_object()) {
        _errors.push_back({file, pointer, "expected an object"});
        return nullptr;
    }
    // In a scene, "template" means a copy of a finished template. Inside a template the other one
    // may not be built yet, so InstanceTemplate expands its JSON in place instead, and the order
    // of the files does not matter.
    if (inScene && j.contains("template")) return PlaceTemplate(j, file, pointer);
    if (j.contains("template")) return InstanceTemplate(j, file, pointer, tree);

    CheckKeys(j,
              {"name", "layer", "tag", "active", "position", "rotation", "scale", "components", "children"},
              file, pointer, _errors);
    // Each object is counted before it is made. Once the limit is passed every further call
    // returns null, which stops the expansion early.
    if (!CountObjects(1, file, pointer)) return nullptr;
    // The name is a placeholder for objects without a "name"; at the root of a template, the last
    // part of the template's path replaces it.
    std::unique_ptr<GameObject> go = GameObject::NewDetached("GameObject");
    _staging->SetPlace(go.get(), {file, pointer});
    ReadLayerAndTag(j, file, pointer, *go);
    // Components come before the pose because the list may hold a transform type, and ReadPose
    // asks the object for the transform it has by then.
    if (auto it = j.find("components"); it != j.end())
        AddComponents(*it, file, pointer + "/components", *go, tree);
    ReadPose(j, file, pointer, *go);
    if (auto it = j.find("children"); it != j.end())
        AddChildren(*it, file, pointer + "/children", *go, tree, inScene);
    return go;
}

// An object of a template that is another template's objects: {"template": ..., "name"?, "active"?,
// "position"?, "rotation"?, "scale"?, "overrides"?}. It is built from that template's text inside this
// tree, its own "#" paths starting at the instance; each override {"Child/Path:Type": {fields}} (or
// {"Type": ...} for the instance's root) is read over that component after its own fields, its "#"
// paths starting where the overriding file's do.
std::unique_ptr<GameObject> ContentLoader::InstanceTemplate(const json& j, const std::string& file,
                                                            const std::string& pointer, Tree& tree) {
    CheckKeys(j, {"template", "name", "active", "position", "rotation", "scale", "overrides"}, file, pointer,
              _errors);
    const json& ref = j["template"];
    const std::string path = ref.is_string() ? ref.get<std::string>() : std::string();
    if (_broken.count(path)) return nullptr; // reported already
    const Source* base = nullptr;
    // Only sources under "templates/" can be instanced; an asset or a scene of the given path is
    // reported as no template.
    for (const Source& s : _sources)
        if (s.parsed && s.path == path && StartsWith(path, "templates/")) base = &s;
    if (!base) {
        _errors.push_back({file, pointer + "/template",
                           ref.is_string() ? "no template \"" + path + "\"" : "expected a template path"});
        return nullptr;
    }
    // _instancing holds the paths being expanded, outermost first. The template at the very top is
    // not on it, so a loop shows one step later: while A is built, A places B, B places A, and
    // that A places B again, which is found on the list.
    if (std::find(_instancing.begin(), _instancing.end(), path) != _instancing.end()) {
        _errors.push_back({file, pointer + "/template", "\"" + path + "\" places itself"});
        return nullptr;
    }
    if (_instancing.size() >= MAX_INSTANCE_DEPTH) {
        _errors.push_back({file, pointer + "/template",
                           "templates placed inside one another deeper than " +
                               std::to_string(MAX_INSTANCE_DEPTH) + " levels"});
        return nullptr;
    }
    // Marks where this instance's entries begin in the queue it shares with the rest of the tree.
    const size_t firstPending = tree.pending.size();
    _instancing.push_back(path);
    std::unique_ptr<GameObject> go = BuildObject(base->json, base->file, "", tree, false);
    _instancing.pop_back();
    if (!go) return nullptr;
    // The name comes in three steps: the template's own "name", else the last part of its path
    // ("templates/ui/Slot" gives "Slot"), and then the instance's "name", which ReadPose sets over
    // either.
    if (!base->json.contains("name")) go->SetName(fs::path(path).filename().string());
    // Entries that have an anchor belong to an instance nested deeper and keep it. Those without
    // one were written in this template's file, overrides of its nested instances included, so
    // their "#" paths start at this instance's root.
    for (size_t i = firstPending; i < tree.pending.size(); ++i)
        if (!tree.pending[i].anchor) tree.pending[i].anchor = go.get();
    ReadPose(j, file, pointer, *go);

    auto overrides = j.find("overrides");
    if (overrides == j.end()) return go;
    if (!overrides->is_object()) {
        _errors.push_back({file, pointer + "/overrides", "expected an object"});
        return go;
    }
    for (auto it = overrides->begin(); it != overrides->end(); ++it) {
        const std::string op = pointer + "/overrides/" + Escape(it.key());
        // Split at the last colon: "Body/Arm:Type" means the component Type on the object at
        // Body/Arm, while plain "Type" means one on the instance's root.
        const size_t colon = it.key().rfind(':');
        const std::string at = colon == std::string::npos ? "" : it.key().substr(0, colon);
        const std::string typeName = colon == std::string::npos ? it.key() : it.key().substr(colon + 1);
        Transform* t = at.empty() ? go->transform() : go->transform()->Find(at);
        Component* target = nullptr;
        // If an object has several components of the type, the first is the one overridden.
        if (t)
            for (const auto& c : t->gameObject()->Components())
                if (!target && c->Type().name == typeName) target = c.get();
        if (!target) {
            _errors.push_back({file, op,
                               t ? "no " + typeName + " on \"" + t->GetName() + "\""
                                 : "no object at \"" + at + "\" in \"" + path + "\""});
            continue;
        }
        if (!it->is_object()) {
            _errors.push_back({file, op, "expected an object of fields"});
            continue;
        }
        // Queued after the component's own entry, so FillTree reads it second and its values win;
        // fields it does not mention keep theirs. The anchor is left empty for the enclosing
        // instance to set; if there is none, "#" paths start at the root of the tree.
        tree.pending.push_back({target, &*it, file, op, nullptr, true});
    }
    return go;
}

// Finds what a reference text names. "templates/A#Body/Arm:Type" splits into the path templates/A,
// the object Body/Arm inside it and the component Type on that object; the last two parts may be
// left out. An empty path, as in "#Body", means the tree being filled. On failure the result is
// null, and `why` gets a reason in the cases where there is more to say than that the path was not
// found.
Object* ContentLoader::Resolve(const std::string& text, const FieldType& type, std::string& why, Tree* tree,
                               GameObject* anchor) {
    (void)type;
    std::string path = text, inner, componentName;
    size_t hash = text.find('#');
    if (hash != std::string::npos) {
        path = text.substr(0, hash);
        inner = text.substr(hash + 1);
        // A colon is looked for only after the "#", so one in the store path stays part of the
        // path.
        size_t colon = inner.rfind(':');
        if (colon != std::string::npos) {
            componentName = inner.substr(colon + 1);
            inner = inner.substr(0, colon);
        }
    }
    GameObject* start = nullptr;
    if (path.empty()) {
        // Assets are filled without a tree, so a text with no store path has nothing to start from
        // there.
        if (!tree) {
            why = "\"#\" paths name objects inside a template or scene";
            return nullptr;
        }
        // The anchor goes before the tree's root, so a template's own "#" paths mean the same
        // whether it is built alone or inside another.
        if (anchor) {
            start = anchor;
        } else if (!tree->scene) {
            start = tree->roots.empty() ? nullptr : tree->roots.front();
        } else {
            // In a scene the first name is a root object's.
            size_t slash = inner.find('/');
            // A scene has many roots, so "#Door/Handle" picks the root Door and leaves "Handle" to
            // be found below it. With no slash the whole text is the root's name and nothing is
            // left to search.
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
        // Objects of this load go before those the engine already holds, as in PlaceTemplate.
        Object* found = _staging->Find(path);
        if (!found) found = _engine.resources().Find(path);
        if (!found && _broken.count(path))
            why = JsonFieldReader::ALREADY_REPORTED; // its file's error says it
        if (!found) return nullptr;
        // Without a "#" the stored object itself is the answer, whether asset or template; only a
        // template can be searched further.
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
    for (PendingObject& p : tree.pending) {
        // The anchor is copied for each entry, since components in one tree can belong to
        // different instances and start their "#" paths in different places.
        ReferenceResolver resolve = [this, &tree, anchor = p.anchor](
                                        const std::string& text, const FieldType& type, std::string& why) {
            return Resolve(text, type, why, &tree, anchor);
        };
        JsonFieldReader reader(*p.data, p.file, p.pointer, _errors, resolve);
        p.component->Fields(reader);
        // AddComponents has dealt with "type" and "enabled", so they are let through for a
        // component's own entry. In an override nothing reads them, so there they are reported as
        // unknown.
        if (p.overrides)
            reader.ReportUnknown();
        else
            reader.ReportUnknown({"type", "enabled"});
    }
}

// Adds to the running size of the template or scene being built and says whether it may go on.
// After the limit is crossed each call fails without a new error, so a tree reports it once;
// BuildTemplate and BuildScene reset the count.
bool ContentLoader::CountObjects(size_t count, const std::string& file, const std::string& pointer) {
    if (_treeTooLarge) return false;
    _treeObjects += count;
    if (_treeObjects <= MAX_TREE_OBJECTS) return true;
    _treeTooLarge = true;
    // Said at the template or scene being built, where it places the copy that crossed the line.
    _errors.push_back({_treeFile, file == _treeFile ? pointer : std::string(),
                       "expands to more than " + std::to_string(MAX_TREE_OBJECTS) +
                           " objects (templates placing many copies of one another)"});
    return false;
}

void ContentLoader::LoadProject() {
    // Runs before any object is built, because ReadLayerAndTag turns layer names into numbers with
    // the names set here.
    for (const Source& s : _sources) {
        if (!s.parsed || s.path != "project") continue;
        CheckKeys(s.json, {"layers", "triggerPairsIgnored"}, s.file, "", _errors);
        if (auto it = s.json.find("layers"); it != s.json.end()) {
            if (!it->is_array() || it->size() > 32 ||
                !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_string(); }))
                _errors.push_back({s.file, "/layers", "expected a list of at most 32 layer names"});
            else
                LayerNames::Set(it->get<std::vector<std::string>>());
        }
        // Layer pairs whose colliders never report trigger contacts: [["Ground", "Slot"], ...].
        if (auto it = s.json.find("triggerPairsIgnored"); it != s.json.end()) {
            // Collected over the whole list and set in one call at the end. A faulty pair is
            // reported and left out, and the pairs after it are still checked.
            std::vector<std::pair<int, int>> pairs;
            if (!it->is_array()) {
                _errors.push_back(
                    {s.file, "/triggerPairsIgnored", "expected a list of pairs of layer names"});
                continue;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const json& pair = (*it)[i];
                const std::string at = "/triggerPairsIgnored/" + std::to_string(i);
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                    _errors.push_back({s.file, at, "expected a pair of layer names"});
                    continue;
                }
                const int a = LayerNames::NameToLayer(pair[0].get<std::string>());
                const int b = LayerNames::NameToLayer(pair[1].get<std::string>());
                // When both names are unknown only the first is reported; the second shows once
                // that is corrected.
                if (a < 0 || b < 0)
                    _errors.push_back(
                        {s.file, at, "no layer named \"" + pair[a < 0 ? 0 : 1].get<std::string>() + "\""});
                else
                    pairs.emplace_back(a, b);
            }
            LayerNames::SetTriggerPairsIgnored(pairs);
        }
    }
}

void ContentLoader::BuildTemplate(const Source& s) {
    auto tree = std::make_unique<Tree>();
    tree->file = s.file;
    // The count, the flag and the file name belong to one tree at a time, so they start afresh for
    // each template.
    _treeObjects = 0;
    _treeTooLarge = false;
    _treeFile = s.file;
    std::unique_ptr<GameObject> root = BuildObject(s.json, s.file, "", *tree, false);
    if (!root) return;
    if (!s.json.contains("name")) root->SetName(fs::path(s.path).filename().string());
    // The store takes ownership and the tree keeps a plain pointer. The components are still
    // unfilled, and the tree waits in _trees until every template and asset exists.
    tree->roots.push_back(_staging->AddTemplate(s.path, std::move(root)));
    _trees.push_back(std::move(tree));
}

// Creates the asset and stores it under its path with its fields unread, so that templates and
// other assets can refer to it whatever the order. The staging store owns it; the pointer returned
// serves for FillAsset.
Asset* ContentLoader::BuildAsset(const Source& s) {
    const json& j = s.json;
    const AssetType* type = j.contains("type") && j["type"].is_string()
                                ? TypeRegistry::FindAsset(j["type"].get<std::string>())
                                : nullptr;
    if (!type) {
        _errors.push_back({s.file, "/type",
                           j.contains("type") ? "unknown asset type " + j["type"].dump()
                                              : "an asset needs a \"type\" text"});
        return nullptr;
    }
    std::unique_ptr<Asset> asset = type->create();
    asset->SetName(fs::path(s.path).filename().string());
    _staging->SetPlace(asset.get(), {s.file, ""});
    return _staging->AddAsset(s.path, std::move(asset));
}

void ContentLoader::FillAsset(Asset& asset, const Source& source) {
    ReferenceResolver resolve = [this](const std::string& text, const FieldType& type, std::string& why) {
        // No tree and no anchor: an asset can name stored objects by path, but "#" alone has
        // nothing to refer to.
        return Resolve(text, type, why, nullptr, nullptr);
    };
    JsonFieldReader reader(source.json, source.file, "", _errors, resolve);
    asset.Fields(reader);
    reader.ReportUnknown({"type"});
}

std::unique_ptr<Scene> ContentLoader::BuildScene(const Source& s, std::set<std::string>& sceneNames) {
    CheckKeys(s.json, {"name", "base", "objects"}, s.file, "", _errors);
    std::string name = SceneName(s.json, s.path);
    // Scenes are looked up by name when another takes them as its base, so a name may be used only
    // once.
    if (!sceneNames.insert(name).second) {
        _errors.push_back({s.file, "/name", "a second scene named \"" + name + "\""});
        return nullptr;
    }
    // A scene with a "base" is that scene's objects followed by its own: a development scene adds a
    // component to the main scene without copying it.
    std::vector<const Source*> parts;
    // The scene itself is left out of the search, so one that names itself finds no base and is
    // reported.
    if (auto it = s.json.find("base"); it != s.json.end()) {
        const Source* base = nullptr;
        for (const Source& other : _sources)
            if (other.parsed && StartsWith(other.path, "scenes/") && &other != &s && it->is_string() &&
                SceneName(other.json, other.path) == it->get<std::string>())
                base = &other;
        // A scene file that could not be read or parsed may be that base: its own error says what is
        // wrong, and this scene is not blamed for it.
        const bool unreadableScene = std::any_of(
            _broken.begin(), _broken.end(), [](const std::string& p) { return StartsWith(p, "scenes/"); });
        if (!base && unreadableScene) return nullptr;
        // A base may not have a base of its own, so the chain is at most two scenes long and
        // cannot run in a circle.
        if (!base || base->json.contains("base")) {
            _errors.push_back(
                {s.file, "/base", "expected the name of a scene without a base, found " + it->dump()});
            return nullptr;
        }
        parts.push_back(base);
    }
    // The base's objects come first. Both parts go into one tree with one object count, so "#"
    // paths in this scene can name root objects of its base.
    parts.push_back(&s);
    auto scene = std::make_unique<Scene>(name, true);
    _treeObjects = 0;
    _treeTooLarge = false;
    _treeFile = s.file;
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
            // The file and index are those of the part being read, so a fault in the base is
            // reported at its place in the base's file.
            std::unique_ptr<GameObject> root = BuildObject((*objects)[i], part->file, pointer, *tree, true);
            if (!root) continue;
            // The set covers both parts, so a root of this scene may not reuse the name of a root
            // of its base.
            if (!names.insert(root->GetName()).second)
                _errors.push_back({part->file, pointer + "/name",
                                   "duplicate name \"" + root->GetName() + "\" among root objects"});
            tree->roots.push_back(GameObject::AttachRoot(*scene, std::move(root)));
        }
    }
    // Filled only after the last root is attached, so any component can refer to any root,
    // whatever their order.
    FillTree(*tree);
    _trees.push_back(std::move(tree));
    return scene;
}

bool ContentLoader::Load() {
    // Everything is built into this local store, so a failed load leaves the engine's own
    // resources as they were. _staging points to it only while Load runs.
    ResourceStore staging;
    _staging = &staging;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::pair<Asset*, const Source*>> assets;

    // Patches must come before all building: the objects are made from the patched JSON, and the
    // pending entries then point into it.
    ApplyPatches();
    LoadProject();
    // Templates and assets first (their objects exist before any reference is read), then their
    // fields, then scenes, which may place copies of finished templates.
    for (const Source& s : _sources) {
        if (!s.parsed) continue;
        if (StartsWith(s.path, "templates/")) BuildTemplate(s);
        if (StartsWith(s.path, "assets/"))
            if (Asset* asset = BuildAsset(s)) assets.emplace_back(asset, &s);
    }
    // Runs once every template and asset exists, so two of them may refer to each other. It must
    // also end before the scenes, which copy templates as they stand.
    for (auto& tree : _trees)
        FillTree(*tree);
    for (auto& [asset, source] : assets)
        FillAsset(*asset, *source);

    std::set<std::string> sceneNames;
    for (const Source& s : _sources)
        if (s.parsed && StartsWith(s.path, "scenes/"))
            if (std::unique_ptr<Scene> scene = BuildScene(s, sceneNames)) scenes.push_back(std::move(scene));

    // The trees hold plain pointers to objects that are about to change owner or be destroyed, so
    // they are dropped first.
    _trees.clear();
    _staging = nullptr;
    if (!_errors.empty()) return false; // staging and the scenes go away unused: nothing half-loaded
    // The resources go over before the scenes whose components may refer to them.
    _engine.resources().Adopt(staging);
    for (auto& scene : scenes)
        _engine.AddSceneTemplate(std::move(scene));
    return true;
}

// Loads a content folder with its patches; an empty result means success, and any other text is
// the error report.
std::string LoadContentFolder(Engine& engine, const fs::path& root, const std::vector<fs::path>& patches) {
    ContentLoader loader(engine);
    bool read = loader.AddDirectory(root);
    // The call stands left of the "&&", so every patch file is tried even after one has failed,
    // and the report names them all.
    for (const fs::path& patch : patches)
        read = loader.AddPatchFile(patch) && read;
    // If the folder or a patch file could not be read, Load is not run and the report holds only
    // what was found while reading. A file with broken JSON does not count as unread here; its
    // recorded error makes Load return false.
    if (!read || !loader.Load()) return loader.ErrorReport();
    return {};
}

} // namespace ostrel

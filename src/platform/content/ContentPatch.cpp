/*
 * Edits a parsed file in place, one override key at a time. A key is cut into an object path and a
 * type, the start of the file's own path decides where the search begins, and ApplyAt walks down
 * by name and overwrites fields. A key that fails adds an error and the loop goes on, so the keys
 * already applied stay in the target.
 */
#include "platform/content/ContentPatch.h"

#include <filesystem>

namespace ostrel {

using json = nlohmann::json;

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// An object's name as the loader gives it: its own, else a placed template's file name.
std::string NameOf(const json& object) {
    // A "name" that is not a text counts as absent, and "template": "templates/units/archer" then
    // gives "archer".
    if (auto it = object.find("name"); it != object.end() && it->is_string()) return it->get<std::string>();
    if (auto it = object.find("template"); it != object.end() && it->is_string())
        return std::filesystem::path(it->get<std::string>()).filename().string();
    return {};
}

json* ChildNamed(json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    // With two children of the same name the first one wins. The pointer leads into the list
    // itself, so edits through it change the target.
    for (json& child : list)
        if (child.is_object() && NameOf(child) == name) return &child;
    return nullptr;
}

// Shallow: a field's whole value is replaced, so {"size": {"x": 1}} drops the other keys "size"
// had. Fields not listed stay.
void Replace(json& target, const json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it)
        target[it.key()] = it.value();
}

// Applies fields to the component `type` reached by `names` from `object`; "" when done, else what is
// wrong.
std::string ApplyAt(json& object, std::vector<std::string> names, size_t next, const std::string& type,
                    const json& fields) {
    json* at = &object;
    for (; next < names.size(); ++next) {
        if (at->contains("template")) break; // the rest is inside a placed template
        json* child = at->contains("children") ? ChildNamed((*at)["children"], names[next]) : nullptr;
        if (!child) return "no object \"" + names[next] + "\"";
        at = child;
    }
    // Tested again because the loop also ends when the last name itself leads to a placed
    // template.
    if (at->contains("template")) {
        std::string key;
        // With names Root, Arm, Hand, type Sprite and Arm a placed template, the walk stopped at
        // next = 2 and the key is "Hand:Sprite". With no names left it is just "Sprite".
        for (size_t i = next; i < names.size(); ++i)
            key += (key.empty() ? "" : "/") + names[i];
        key = key.empty() ? type : key + ":" + type;
        json& overrides = (*at)["overrides"];
        // operator[] has added a null if the key was absent; an entry that already exists keeps
        // its other fields.
        if (overrides.is_null()) overrides = json::object();
        if (!overrides.is_object()) return "the placed template's overrides are not an object";
        json& entry = overrides[key];
        if (entry.is_null()) entry = json::object();
        Replace(entry, fields);
        return {};
    }
    if (auto components = at->find("components"); components != at->end() && components->is_array())
        for (json& component : *components)
            if (component.is_object() && component.value("type", std::string()) == type) {
                Replace(component, fields);
                return {};
            }
    return "no " + type + " on \"" + NameOf(*at) + "\"";
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    // An empty path gives no names, which stands for the root. "A/" gives "A" and an empty last
    // name.
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return names;
}

// Works character by character, so the "~" of an escape just written is not escaped again: "a/b~c"
// gives "a~1b~0c".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
}

} // namespace

void ContentPatch::Apply(json& target, const std::string& path, const json& overrides,
                         const std::string& file, const std::string& pointer, ContentErrors& errors) {
    if (!overrides.is_object()) {
        errors.push_back({file, pointer + "/overrides", "expected an object"});
        return;
    }
    const bool asset = StartsWith(path, "assets/");
    const bool scene = StartsWith(path, "scenes/");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string at = pointer + "/overrides/" + Escape(it.key());
        if (!it->is_object()) {
            errors.push_back({file, at, "expected an object of fields"});
            continue;
        }
        // The last colon separates the type, so object names may hold colons: "A:B:Sprite" is path
        // "A:B" and type "Sprite".
        const size_t colon = it.key().rfind(':');
        const std::string objectPath = colon == std::string::npos ? "" : it.key().substr(0, colon);
        const std::string type = colon == std::string::npos ? it.key() : it.key().substr(colon + 1);
        std::string wrong;
        if (asset) {
            if (!objectPath.empty() || target.value("type", std::string()) != type)
                wrong = "the asset's type is " + target.value("type", std::string("not given")) +
                        ": name it alone";
            else
                Replace(target, *it);
        } else if (scene) {
            std::vector<std::string> names = Split(objectPath);
            // The contains test comes first because operator[] would insert a null "objects" into
            // the target.
            json* root = names.empty() || !target.contains("objects")
                             ? nullptr
                             : ChildNamed(target["objects"], names[0]);
            // names[0] was spent on finding the root, so the walk goes on from index 1.
            wrong = root ? ApplyAt(*root, names, 1, type, *it)
                         : "a scene's key starts with one of its root objects' names";
        } else {
            // Here the target is itself the root object, so the walk starts at index 0 and an
            // empty path patches the root's own component.
            wrong = ApplyAt(target, Split(objectPath), 0, type, *it);
        }
        if (!wrong.empty()) errors.push_back({file, at, wrong + " in \"" + path + "\""});
    }
}

} // namespace ostrel

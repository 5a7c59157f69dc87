#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"

namespace ostrel {

/// Loads the game's editor data into an engine: templates from "templates/**.json", assets from
/// "assets/**.json" and scenes from "scenes/*.json" under a content folder, each file's path (without
/// ".json") being its name in the resource store. Loading is strict and all-or-nothing: on any error
/// nothing is added and every error found is reported as "file: /json/pointer: what is wrong".
///
/// A template or scene object is {"name", "layer", "tag", "active", "position", "rotation" (Euler
/// degrees), "scale" (number or [x, y, z]), "components": [{"type": ..., "enabled": ..., fields}],
/// "children": [...]}. A scene's file is {"name"?, "objects": [...]}; a scene object may instead name a
/// template, {"template": "templates/...", "name"?, "active"?, "position"?, "rotation"?, "scale"?},
/// to place a copy of it. A template's object may likewise be another template's objects, built anew
/// with per-component field overrides: {"template": "templates/...", "name"?, "active"?, "position"?,
/// "rotation"?, "scale"?, "overrides"?: {"Child/Path:Type" or "Type": {fields}}}; its template's "#"
/// paths start at the instance, the overrides' where the file's own do. An asset's file is
/// {"type": ..., fields}. A reference is a path in the
/// store ("assets/formations/Line"), or "#" plus a "/"-path of object names inside the same template
/// (from its root) or scene (from a root object's name), optionally ending in ":Type" to pick a
/// component. Sibling objects must have distinct names.
class ContentLoader {
public:
    explicit ContentLoader(Engine& engine);
    ~ContentLoader();

    /// Queues every content file under `root`.
    bool AddDirectory(const std::filesystem::path& root);
    /// Queues one file under a store path; false (with the error) when it cannot be read.
    bool AddFile(const std::filesystem::path& file, const std::string& path);
    /// Queues one file's text under a store path ("templates/units/Archer", "assets/x", "scenes/Main").
    void AddText(const std::string& path, const std::string& text, const std::string& fileName = "");

    /// Queues a content patch (ContentPatch: {"template": store path, "overrides": ...}, or a list of
    /// them), applied in memory to the queued files' text before anything is built.
    void AddPatch(const std::string& text, const std::string& fileName);
    /// Reads a patch file and queues it; false (with the error) when it cannot be read.
    bool AddPatchFile(const std::filesystem::path& file);

    /// Loads everything queued; true when all of it loaded.
    bool Load();
    const ContentErrors& errors() const { return _errors; }
    /// Every error on its own line, each once.
    std::string ErrorReport() const;

private:
    struct Source {
        std::string path; // store path
        std::string file; // for messages
        nlohmann::json json;
        bool parsed = false;
    };
    struct PendingObject;
    struct Tree;

    void ListJsonFiles(const std::filesystem::path& dir, int depth,
                       std::vector<std::filesystem::path>& files);
    bool Parse(Source& source, const std::string& text);
    void LoadProject();
    void ApplyPatches();
    void BuildTemplate(const Source& source);
    Asset* BuildAsset(const Source& source);
    void FillAsset(Asset& asset, const Source& source);
    std::unique_ptr<Scene> BuildScene(const Source& source, std::set<std::string>& sceneNames);
    std::unique_ptr<GameObject> BuildObject(const nlohmann::json& j, const std::string& file,
                                            const std::string& pointer, Tree& tree, bool inScene);
    std::unique_ptr<GameObject> InstanceTemplate(const nlohmann::json& j, const std::string& file,
                                                 const std::string& pointer, Tree& tree);
    std::unique_ptr<GameObject> PlaceTemplate(const nlohmann::json& j, const std::string& file,
                                              const std::string& pointer);
    void ReadPose(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                  GameObject& go);
    void ReadLayerAndTag(const nlohmann::json& j, const std::string& file, const std::string& pointer,
                         GameObject& go);
    void AddComponents(const nlohmann::json& list, const std::string& file, const std::string& pointer,
                       GameObject& go, Tree& tree);
    void AddChildren(const nlohmann::json& list, const std::string& file, const std::string& pointer,
                     GameObject& go, Tree& tree, bool inScene);
    void FillTree(Tree& tree);
    Object* Resolve(const std::string& text, const FieldType& type, std::string& why, Tree* tree,
                    GameObject* anchor);

    Engine& _engine;
    std::vector<Source> _sources;
    std::vector<Source> _patches; // path unused
    ContentErrors _errors;
    std::set<std::string> _broken; // store paths of files that could not be read or parsed
    std::vector<std::unique_ptr<Tree>> _trees;
    ResourceStore* _staging = nullptr;
    /// Templates placed inside one another no deeper than this (the shipped units use 2).
    static constexpr size_t MAX_INSTANCE_DEPTH = 8;
    /// The largest position coordinate (metres) and scale factor an object may be given.
    static constexpr float MAX_POSITION = 10000;
    static constexpr float MAX_SCALE = 1000;
    std::vector<std::string> _instancing; // the templates being placed, outermost first
    /// Objects one template or scene may expand to, its placed templates included (the main scene has
    /// about 600): templates that place many copies of one another multiply fast.
    static constexpr size_t MAX_TREE_OBJECTS = 20000;
    size_t _treeObjects = 0;    // objects built for the template or scene being built
    bool _treeTooLarge = false; // said once; the rest of that tree is not built
    std::string _treeFile;      // the file of that template or scene
    bool CountObjects(size_t count, const std::string& file, const std::string& pointer);
};

/// Loads the content folder into the engine, with the patch files applied in memory, or returns the
/// error report (empty on success).
std::string LoadContentFolder(Engine& engine, const std::filesystem::path& root,
                              const std::vector<std::filesystem::path>& patches = {});

} // namespace ostrel

#include "app/GameContent.h"

#include <cstdlib>
#include <set>
#include <system_error>

#include "army/ArmyTypes.h"
#include "battle/BattleContentCheck.h"
#include "battle/BattleTypes.h"
#include "battle/BattleUiMethods.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/WavFile.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Scene.h"
#include "platform/fx/FxTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelCatalog.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "presentation/PresentationTypes.h"
#include "progression/ProgressionTypes.h"
#include "progression/ProgressionUiMethods.h"
#include "progression/RulesContentCheck.h"
#include "shell/DialogTypes.h"
#include "shell/ShellTypes.h"

namespace ostrel {

namespace fs = std::filesystem;

// Content refers to classes by name, so a class has to be registered here before a folder that
// uses it is loaded.
void RegisterGameTypes() {
    // Each room adds its Register...Types() call here as it gains content classes.
    RegisterAnimationTypes();
    RegisterAudioTypes();
    RegisterCameraTypes();
    RegisterFxTypes();
    RegisterNavigationTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterShellTypes();
    RegisterDialogTypes();
    RegisterBattleTypes();
    RegisterArmyTypes();
    RegisterProgressionTypes();
    RegisterPresentationTypes();
    RegisterBattleUiMethods();
    RegisterProgressionUiMethods();
}

fs::path FindContentDir(const std::optional<fs::path>& explicitDir) {
    std::error_code ec;
    // A folder named outright is final: if it does not exist the result is empty, with no fallback
    // to the environment or the search.
    if (explicitDir) return fs::is_directory(*explicitDir, ec) ? *explicitDir : fs::path();
    // The same holds for the variable, except that an empty value counts as unset.
    if (const char* env = std::getenv("OSTREL_CONTENT_DIR"); env && *env)
        return fs::is_directory(env, ec) ? fs::path(env) : fs::path();
    // If the link cannot be read the path is empty and the loop below does not run.
    fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (fs::path dir = here; !dir.empty(); dir = dir.parent_path()) {
        // For a program in /opt/x/bin this tries /opt/x/bin/content and
        // /opt/x/bin/share/ostrel/content, then the same two below /opt/x, /opt and /. Asking for
        // project.json keeps an unrelated folder called content from being taken.
        if (fs::is_regular_file(dir / "content" / "project.json", ec)) return dir / "content";
        if (fs::is_regular_file(dir / "share" / "ostrel" / "content" / "project.json", ec))
            return dir / "share" / "ostrel" / "content";
        if (dir == dir.root_path()) break;
    }
    return {};
}

namespace {
// The scene every command plays its battles in (the simulation scene is built on it).
constexpr const char* MAIN_SCENE = "Ostrel_MainScene";

// Every clip's WAV file is opened and its format checked once at start (the samples are read when the
// clip first plays), so a missing, damaged or unplayable file is found by the check rather than by the
// mixer in the middle of a battle.
std::string CheckClipFiles(const ResourceStore& resources, const fs::path& contentDir) {
    std::string report;
    for (const AudioClip* clip : resources.FindAll<AudioClip>()) {
        if (clip->file().empty() || !AudioClip::FileInsideContent(clip->file())) continue; // the load said
        std::string error;
        if (WavFile::Check(contentDir / clip->file(), error)) continue;
        const ContentPlace* place = resources.PlaceOf(clip);
        report += (place ? place->file : resources.PathOf(clip)) + ": /file: " + error + "\n";
    }
    return report;
}
void CollectMeshes(const GameObject& go, std::vector<const MeshRenderer*>& out) {
    for (const MeshRenderer* r : go.GetComponents<MeshRenderer>())
        out.push_back(r);
    for (size_t i = 0; i < go.childCount(); ++i)
        CollectMeshes(*go.GetChild(i), out);
}

// Every MeshRenderer of the templates and scenes names a model the catalogue has, so none draws nothing.
std::string CheckMeshes(Engine& engine) {
    std::vector<const MeshRenderer*> renderers;
    for (const MeshRenderer* r : engine.resources().FindAll<MeshRenderer>())
        renderers.push_back(r);
    for (const Scene* scene : engine.SceneTemplates())
        for (size_t i = 0; i < scene->rootCount(); ++i)
            CollectMeshes(*scene->GetRoot(i), renderers);
    std::string report;
    // A template placed in another is built again there, at the same place: each line is said once.
    std::set<std::string> said;
    for (const MeshRenderer* renderer : renderers) {
        if (ModelCatalog::Find(renderer->mesh)) continue;
        // A copy of a template placed in a scene has no place of its own: its template is said.
        const ContentPlace* place = engine.resources().PlaceOf(renderer);
        if (!place) continue;
        std::string line = place->file + ": " + place->pointer + "/mesh: no model \"" + renderer->mesh +
                           "\" in the models folder\n";
        if (said.insert(line).second) report += line;
    }
    return report;
}
} // namespace

std::string LoadGameContent(Engine& engine, const fs::path& contentDir,
                            const std::vector<fs::path>& patches) {
    RegisterGameTypes();
    std::string report = LoadContentFolder(engine, contentDir, patches);
    if (report.empty()) report = ModelCatalog::LoadFolder(contentDir / "models");
    if (report.empty()) report = CheckMeshes(engine);
    if (report.empty()) report = CheckClipFiles(engine.resources(), contentDir);
    if (report.empty()) report = BattleContentCheck::UnitTemplates(engine.resources());
    if (report.empty()) report = RulesContentCheck::Rules(engine.resources());
    if (const Scene* main = engine.SceneTemplate(MAIN_SCENE); report.empty() && main)
        report = BattleContentCheck::BattleScene(*main, engine.resources());
    return report;
}

} // namespace ostrel

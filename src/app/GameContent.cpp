#include "app/GameContent.h"

#include <cstdlib>
#include <system_error>

#include "army/ArmyTypes.h"
#include "battle/BattleContentCheck.h"
#include "battle/BattleTypes.h"
#include "battle/BattleUiMethods.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/fx/FxTypes.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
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
    if (explicitDir) return fs::is_directory(*explicitDir, ec) ? *explicitDir : fs::path();
    if (const char* env = std::getenv("OSTREL_CONTENT_DIR"); env && *env)
        return fs::is_directory(env, ec) ? fs::path(env) : fs::path();
    fs::path here = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (fs::path dir = here; !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "content" / "project.json", ec)) return dir / "content";
        if (fs::is_regular_file(dir / "share" / "ostrel" / "content" / "project.json", ec))
            return dir / "share" / "ostrel" / "content";
        if (dir == dir.root_path()) break;
    }
    return {};
}

std::string LoadGameContent(Engine& engine, const fs::path& contentDir,
                            const std::vector<fs::path>& patches) {
    RegisterGameTypes();
    std::string report = LoadContentFolder(engine, contentDir, patches);
    if (report.empty()) report = ModelCatalog::LoadFolder(contentDir / "models");
    if (report.empty()) report = BattleContentCheck::UnitTemplates(engine.resources());
    if (report.empty()) report = RulesContentCheck::Rules(engine.resources());
    return report;
}

} // namespace ostrel

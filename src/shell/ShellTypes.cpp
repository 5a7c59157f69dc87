#include "shell/ShellTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"
#include "shell/AudioManager.h"
#include "shell/Const.h"
#include "shell/DeveloperTools.h"
#include "shell/FollowingPoolable.h"
#include "shell/GamePool.h"
#include "shell/GameSettings.h"
#include "shell/GenericPoolable.h"
#include "shell/InitialScript.h"
#include "shell/ManualPoolable.h"
#include "shell/MenuPool.h"
#include "shell/OstrelConstants.h"
#include "shell/ResolutionScript.h"
#include "shell/SaveNoticeView.h"
#include "shell/ScreenshotTaker.h"
#include "shell/ScriptableReferences.h"
#include "shell/SettingsDialog.h"
#include "shell/ShaderReferences.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

void RegisterShellTypes() {
    TypeRegistry::RegisterComponent<GameSettings>();
    TypeRegistry::RegisterComponent<AudioManager>();
    TypeRegistry::RegisterComponent<VibrationMgr>();
    TypeRegistry::RegisterComponent<GamePool>();
    TypeRegistry::RegisterComponent<MenuPool>();
    TypeRegistry::RegisterComponent<PoolableObject>();
    TypeRegistry::RegisterComponent<GenericPoolable>();
    TypeRegistry::RegisterComponent<FollowingPoolable>();
    TypeRegistry::RegisterComponent<ManualPoolable>();
    TypeRegistry::RegisterComponent<SettingsDialog>();
    TypeRegistry::RegisterComponent<ScriptableReferences>();
    TypeRegistry::RegisterComponent<ShaderReferences>();
    TypeRegistry::RegisterAsset<Const>();
    TypeRegistry::RegisterAsset<OstrelConstants>();
    UIMethods::Register<GameSettings>("OpenSettingsDialog", &GameSettings::OpenSettingsDialog);
    TypeRegistry::RegisterComponent<ResolutionScript>();
    TypeRegistry::RegisterComponent<InitialScript>();
    TypeRegistry::RegisterComponent<DeveloperTools>();
    TypeRegistry::RegisterComponent<ScreenshotTaker>();
    TypeRegistry::RegisterComponent<SaveNoticeView>();
    UIMethods::Register<SaveNoticeView>("Dismiss", &SaveNoticeView::Dismiss);
    UIMethods::Register<ResolutionScript>("SetDeveloperConfirmed", &ResolutionScript::SetDeveloperConfirmed);
    UIMethods::Register<DeveloperTools>("ToggleButtonsWrapper", &DeveloperTools::ToggleButtonsWrapper);
    UIMethods::Register<DeveloperTools>("Dev_DeletePreferences", &DeveloperTools::Dev_DeletePreferences);
}

} // namespace ostrel

#include "shell/ShellTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"
#include "shell/AudioManager.h"
#include "shell/ButtonBase.h"
#include "shell/ButtonBaseEventTrigger.h"
#include "shell/ButtonMoveAnimation.h"
#include "shell/ColorButton.h"
#include "shell/Const.h"
#include "shell/DisabledButtonShake.h"
#include "shell/FollowingPoolable.h"
#include "shell/GamePool.h"
#include "shell/GameSettings.h"
#include "shell/GenericPoolable.h"
#include "shell/ManualPoolable.h"
#include "shell/MaskButtonGlow.h"
#include "shell/MenuPool.h"
#include "shell/OstrelConstants.h"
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
    TypeRegistry::RegisterComponent<ButtonBaseEventTrigger>();
    TypeRegistry::RegisterComponent<ButtonBase>();
    TypeRegistry::RegisterComponent<ButtonMoveAnimation>();
    TypeRegistry::RegisterComponent<MaskButtonGlow>();
    TypeRegistry::RegisterComponent<ColorButton>();
    TypeRegistry::RegisterComponent<DisabledButtonShake>();
    UIMethods::Register<ButtonBase, bool>("ToggleGrey", &ButtonBase::ToggleGrey);
    UIMethods::Register<ButtonBase, bool>("SetButtonEnabled", &ButtonBase::SetButtonEnabled);
    UIMethods::Register<ButtonBase, bool>("SetSoundDisabled", &ButtonBase::SetSoundDisabled);
    UIMethods::Register<ColorButton, bool>("ToggleActive", &ColorButton::ToggleActive);
    UIMethods::Register<ColorButton, std::string>("SetText", &ColorButton::SetText);
    UIMethods::Register<DisabledButtonShake>("Shake", &DisabledButtonShake::Shake);
}

} // namespace ostrel

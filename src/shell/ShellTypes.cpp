/*
 * Fills two registries with the shell's classes, so that content can refer to them by name.
 * TypeRegistry receives the types, split into components and data assets, while UIMethods receives
 * the individual methods, each under a string paired with a member pointer. RegisterShellTypes is
 * the single way in and calls the file-local helper for the settings dialog's methods. Nothing is
 * kept here: the whole result lives in the two registries. The compiler checks the member pointers
 * but not the strings, so renaming a method in C++ leaves its registered name as it was.
 */
#include "shell/ShellTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"
#include "shell/AppMgr.h"
#include "shell/AspectRatioScaler.h"
#include "shell/AudioManager.h"
#include "shell/ButtonBase.h"
#include "shell/ButtonBaseEventTrigger.h"
#include "shell/ButtonMoveAnimation.h"
#include "shell/ColorButton.h"
#include "shell/Const.h"
#include "shell/DDOL.h"
#include "shell/DeveloperTools.h"
#include "shell/DisableOnAwake.h"
#include "shell/DisabledButtonShake.h"
#include "shell/EngineThread.h"
#include "shell/FollowingPoolable.h"
#include "shell/GMgr.h"
#include "shell/GamePool.h"
#include "shell/GameSettings.h"
#include "shell/GameTexts.h"
#include "shell/GenericPoolable.h"
#include "shell/InitialScript.h"
#include "shell/LongPressTrigger.h"
#include "shell/ManualPoolable.h"
#include "shell/MaskButtonGlow.h"
#include "shell/MenuPool.h"
#include "shell/OstrelConstants.h"
#include "shell/ResolutionScript.h"
#include "shell/SaveNoticeView.h"
#include "shell/ScreenshotTaker.h"
#include "shell/ScriptableReferences.h"
#include "shell/SettingsDialog.h"
#include "shell/ShaderReferences.h"
#include "shell/UIMgr.h"
#include "shell/VibrationMgr.h"
#include "shell/VideoAnimationPanel.h"

namespace ostrel {

namespace {

// Binds the methods the settings dialog offers to content. Hide is registered against BaseDialog
// rather than the alias D, because it is declared on the base and belongs to every dialog.
void RegisterSettingsDialogMethods() {
    using D = SettingsDialog;
    // The switches are offered through their parameterless toggles; SetSound and SetVibration,
    // which need the wanted state as an argument, have no entry in this list.
    UIMethods::Register<D>("ToggleSound", &D::ToggleSound);
    UIMethods::Register<D>("ToggleVibration", &D::ToggleVibration);
    UIMethods::Register<D>("Settings_PrivacyPolicyClicked", &D::Settings_PrivacyPolicyClicked);
    UIMethods::Register<D>("LikeUsOnFBClicked", &D::LikeUsOnFBClicked);
    UIMethods::Register<D>("LikeUsOnIGClicked", &D::LikeUsOnIGClicked);
    UIMethods::Register<D>("OpenOstrelWebsite", &D::OpenOstrelWebsite);
    // Its body is empty, so a button naming it still finds a method and pressing it does nothing.
    UIMethods::Register<D>("Settings_RestoreIAPClicked", &D::Settings_RestoreIAPClicked);
    UIMethods::Register<D>("ToggleDeveloperModeSetByUser", &D::ToggleDeveloperModeSetByUser);
    // Every dialog's close button: the settings dialog has no close operation of its own.
    UIMethods::Register<BaseDialog, bool>("Hide", &BaseDialog::Hide);
}

} // namespace

// Content can find a name only once this has run, so call it before loading anything that uses
// these types. A new shell class needs its header included above and its own line here.
void RegisterShellTypes() {
    TypeRegistry::RegisterComponent<GameSettings>();
    TypeRegistry::RegisterComponent<AudioManager>();
    TypeRegistry::RegisterComponent<VibrationMgr>();
    TypeRegistry::RegisterComponent<GamePool>();
    TypeRegistry::RegisterComponent<MenuPool>();
    // Has no include of its own above; its declaration arrives through one of the other headers.
    TypeRegistry::RegisterComponent<PoolableObject>();
    TypeRegistry::RegisterComponent<GenericPoolable>();
    TypeRegistry::RegisterComponent<FollowingPoolable>();
    TypeRegistry::RegisterComponent<ManualPoolable>();
    TypeRegistry::RegisterComponent<SettingsDialog>();
    TypeRegistry::RegisterComponent<ScriptableReferences>();
    // Holds only two lists of names, yet needs an entry like any other component that content
    // places by name.
    TypeRegistry::RegisterComponent<ShaderReferences>();
    TypeRegistry::RegisterComponent<GMgr>();
    TypeRegistry::RegisterComponent<UIMgr>();
    TypeRegistry::RegisterComponent<AppMgr>();
    TypeRegistry::RegisterComponent<DDOL>();
    TypeRegistry::RegisterComponent<DisableOnAwake>();
    TypeRegistry::RegisterComponent<AspectRatioScaler>();
    // These three are data assets, not components on scene objects, hence the different call.
    TypeRegistry::RegisterAsset<Const>();
    TypeRegistry::RegisterAsset<OstrelConstants>();
    TypeRegistry::RegisterAsset<GameTexts>();
    UIMethods::Register<GMgr>("AnimateTextAtCentre", &GMgr::AnimateTextAtCentre);
    // The counterpart of the dialog's Hide entry: between them, content can open and close the
    // settings by name.
    UIMethods::Register<GameSettings>("OpenSettingsDialog", &GameSettings::OpenSettingsDialog);
    TypeRegistry::RegisterComponent<ButtonBaseEventTrigger>();
    TypeRegistry::RegisterComponent<ButtonBase>();
    TypeRegistry::RegisterComponent<ButtonMoveAnimation>();
    TypeRegistry::RegisterComponent<MaskButtonGlow>();
    TypeRegistry::RegisterComponent<ColorButton>();
    TypeRegistry::RegisterComponent<DisabledButtonShake>();
    // The second template argument is the type of the value the method takes: bool for the
    // switches here, a string for SetText below. Methods without one, such as Shake, take nothing.
    UIMethods::Register<ButtonBase, bool>("ToggleGrey", &ButtonBase::ToggleGrey);
    UIMethods::Register<ButtonBase, bool>("SetButtonEnabled", &ButtonBase::SetButtonEnabled);
    UIMethods::Register<ButtonBase, bool>("SetSoundDisabled", &ButtonBase::SetSoundDisabled);
    UIMethods::Register<ColorButton, bool>("ToggleActive", &ColorButton::ToggleActive);
    UIMethods::Register<ColorButton, std::string>("SetText", &ColorButton::SetText);
    UIMethods::Register<DisabledButtonShake>("Shake", &DisabledButtonShake::Shake);
    TypeRegistry::RegisterComponent<ResolutionScript>();
    TypeRegistry::RegisterComponent<InitialScript>();
    TypeRegistry::RegisterComponent<DeveloperTools>();
    TypeRegistry::RegisterComponent<ScreenshotTaker>();
    TypeRegistry::RegisterComponent<SaveNoticeView>();
    UIMethods::Register<SaveNoticeView>("Dismiss", &SaveNoticeView::Dismiss);
    UIMethods::Register<ResolutionScript>("SetDeveloperConfirmed", &ResolutionScript::SetDeveloperConfirmed);
    UIMethods::Register<DeveloperTools>("ToggleButtonsWrapper", &DeveloperTools::ToggleButtonsWrapper);
    UIMethods::Register<DeveloperTools>("Dev_DeletePreferences", &DeveloperTools::Dev_DeletePreferences);
    // The dialog's type is already registered further up; this adds only its methods.
    RegisterSettingsDialogMethods();
    TypeRegistry::RegisterComponent<LongPressTrigger>();
    TypeRegistry::RegisterComponent<EngineThread>();
    TypeRegistry::RegisterComponent<VideoAnimationPanel>();
}

} // namespace ostrel

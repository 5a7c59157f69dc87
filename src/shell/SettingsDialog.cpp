/*
 * Plays the entrance of the settings rows and turns button presses into stored settings, opened
 * links and the developer mode preference. Sound and vibration changes pass through SetSound and
 * SetVibration, which write Storage, update the live GameSettings and recolour the icon, keeping
 * the three in step. The toggles take the present value from GameSettings, and Initialize sends
 * the current values through the same setters to bring the icons up to date.
 */
#include "shell/SettingsDialog.h"

#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Browser.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "presentation/ScreenTextAnimation.h"
#include "shell/AudioManager.h"
#include "shell/DeveloperTools.h"
#include "shell/GameSettings.h"
#include "shell/OstrelConstants.h"
#include "shell/ResolutionScript.h"

namespace ostrel {

void SettingsDialog::Fields(FieldVisitor& v) {
    v("soundIcon", soundIcon);
    v("vibrationIcon", vibrationIcon);
    v("objectsToScale", objectsToScale);
}

void SettingsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    // The rows are placed here rather than when the dialog is made: a row's own rect puts it back at
    // its anchored position when it wakes, which is after the dialog's component has woken.
    for (size_t i = 0; i < objectsToScale.size(); ++i) {
        GameObject* object = objectsToScale[i].Get();
        if (!object) continue;
        Transform* t = object->transform();
        // Read before the row is lowered, as the move tween must end at the original height.
        const float restY = t->position().y;
        t->SetPosition(t->position() - glm::vec3(0, ROW_RISE, 0));
        t->SetLocalScale(glm::vec3(0));
        // The delay grows with the row's index: row 0 scales at once, row 2 after two staggers. An
        // empty slot still counts, leaving its gap in the timing.
        Tween::Scale(t, 1, ROW_DURATION).SetDelay(static_cast<float>(i) * ROW_STAGGER).SetEase(Ease::OutExpo);
        Tween::MoveY(t, restY, ROW_DURATION).SetDelay(ROW_STAGGER).SetEase(Ease::OutExpo);
    }
}

void SettingsDialog::Initialize() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) {
        Log::Error("SettingsDialog.Initialize: no GameSettings in the scene");
        return;
    }
    SetSound(settings->SoundEnabled());
    SetVibration(settings->VibrationEnabled());
}

void SettingsDialog::SetSound(bool enabled) {
    Storage::SoundEnabled.SetValue(enabled);
    if (GameSettings* settings = GameSettings::Instance()) settings->SetSoundEnabled(enabled);
    // Comes after the store and GameSettings hold the new value, so the audio manager follows the
    // new setting.
    if (AudioManager* audio = AudioManager::Instance()) audio->FollowSoundSetting();
    Colour(soundIcon.Get(), enabled);
}

void SettingsDialog::SetVibration(bool enabled) {
    Storage::VibrationEnabled.SetValue(enabled);
    if (GameSettings* settings = GameSettings::Instance()) settings->SetVibrationEnabled(enabled);
    Colour(vibrationIcon.Get(), enabled);
}

void SettingsDialog::ToggleSound() {
    GameSettings* settings = GameSettings::Instance();
    // Without GameSettings there is no present value to invert, so the press does nothing.
    if (settings) SetSound(!settings->SoundEnabled());
}

void SettingsDialog::ToggleVibration() {
    GameSettings* settings = GameSettings::Instance();
    if (settings) SetVibration(!settings->VibrationEnabled());
}

void SettingsDialog::Settings_PrivacyPolicyClicked() {
    Browser::OpenURL(OstrelConstants::OSTREL_PRIVACY_POLICY_URL());
}

void SettingsDialog::LikeUsOnFBClicked() {
    Browser::OpenURL(OstrelConstants::OSTREL_FB_PAGE_URL());
}

void SettingsDialog::LikeUsOnIGClicked() {
    Browser::OpenURL(OstrelConstants::OSTREL_IG_PAGE_URL());
}

void SettingsDialog::OpenOstrelWebsite() {
    Browser::OpenURL(OstrelConstants::OSTREL_GAMES_PAGE_URL());
}

void SettingsDialog::ToggleDeveloperModeSetByUser() {
    const char* key = ResolutionScript::DeveloperModeForcedByUserKey;
    // Any stored value other than 0 turns to 0, and a missing key counts as 0, so the first press
    // gives 1.
    const int value = PlayerPrefs::GetInt(key, 0) == 0 ? 1 : 0;
    Log::SetEnabled(value == 1);
    // Only the preference changes here; ResolutionScript reads it in Awake, so the mode itself
    // follows when that scene next starts.
    PlayerPrefs::SetInt(key, value);
    std::string text = DEVELOPER_MODE_TEXT;
    // The text must contain "{0}": without it find returns npos and replace throws.
    text.replace(text.find("{0}"), 3, std::to_string(value));
    ScreenTextAnimation::Animate(text, {0.5f, 0.5f});
    Log::Info(text);
}

void SettingsDialog::Colour(Image* icon, bool on) {
    if (icon) icon->SetColor(on ? IconActive() : IconInactive());
}

} // namespace ostrel

/*
 * Drives the settings dialog: fills in the version, hides link rows without an address, animates
 * the rows in, and handles the sound, vibration, link and developer mode controls. GameSettings is
 * the state the switches read; Initialize and the toggles both go through SetSound and
 * SetVibration, which bring storage, GameSettings and the display into line. Links share one
 * helper that reports a browser failure on screen.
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
#include "platform/ui/Text.h"
#include "presentation/ScreenTextAnimation.h"
#include "shell/AppVersion.h"
#include "shell/AudioManager.h"
#include "shell/DeveloperTools.h"
#include "shell/GMgr.h"
#include "shell/GameSettings.h"
#include "shell/OstrelConstants.h"
#include "shell/ResolutionScript.h"

namespace ostrel {

void SettingsDialog::Fields(FieldVisitor& v) {
    v("soundIcon", soundIcon);
    v("vibrationIcon", vibrationIcon);
    v("objectsToScale", objectsToScale);
    v("soundState", soundState);
    v("vibrationState", vibrationState);
    v("OnText", OnText);
    v("OffText", OffText);
    v("OnColor", OnColor);
    v("OffColor", OffColor);
    v("versionText", versionText);
    v("privacyPolicyRow", privacyPolicyRow);
    v("likeUsRow", likeUsRow);
    v("facebookButton", facebookButton);
    v("instagramButton", instagramButton);
    v("websiteRow", websiteRow);
    v("BrowserFailedText", BrowserFailedText);
}

void SettingsDialog::OnAwake() {
    if (Text* label = versionText.Get()) {
        std::string text = label->text();
        // Only the first "{0}" is replaced; a label without one keeps its text.
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, AppVersion());
        label->SetText(text);
    }
    // Despite its name it only ever hides: a row with an address keeps the active state it has in
    // the scene.
    auto showIf = [](const Ref<GameObject>& row, const std::string& url) {
        if (GameObject* object = row.Get(); object && url.empty()) object->SetActive(false);
    };
    showIf(privacyPolicyRow, OstrelConstants::OSTREL_PRIVACY_POLICY_URL());
    showIf(facebookButton, OstrelConstants::OSTREL_FB_PAGE_URL());
    showIf(instagramButton, OstrelConstants::OSTREL_IG_PAGE_URL());
    // Tied to the games page because that is the address OpenOstrelWebsite opens, not
    // OSTREL_WEBSITE_URL.
    showIf(websiteRow, OstrelConstants::OSTREL_GAMES_PAGE_URL());
    // One of the two addresses is enough to keep the surrounding row.
    if (OstrelConstants::OSTREL_FB_PAGE_URL().empty() && OstrelConstants::OSTREL_IG_PAGE_URL().empty())
        showIf(likeUsRow, "");
}

void SettingsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    // The rows are placed here rather than when the dialog is made: a row's own rect puts it back at
    // its anchored position when it wakes, which is after the dialog's component has woken.
    for (size_t i = 0; i < objectsToScale.size(); ++i) {
        GameObject* object = objectsToScale[i].Get();
        // A skipped entry still uses up its index, so the rows after it keep their delays.
        if (!object) continue;
        Transform* t = object->transform();
        // Read before the row is lowered, since this is the height the move has to end at.
        const float restY = t->position().y;
        t->SetPosition(t->position() - glm::vec3(0, ROW_RISE, 0));
        t->SetLocalScale(glm::vec3(0));
        // The growing delay makes rows pop up in turn: row 0 at once, row 3 after three times
        // ROW_STAGGER. The rise below waits one ROW_STAGGER for every row alike.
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
    // Going through the setters paints the switches, and also writes the same value back to
    // storage.
    SetSound(settings->SoundEnabled());
    SetVibration(settings->VibrationEnabled());
}

void SettingsDialog::SetSound(bool enabled) {
    Storage::SoundEnabled.SetValue(enabled);
    // GameSettings is updated before the audio manager is told to follow the setting.
    if (GameSettings* settings = GameSettings::Instance()) settings->SetSoundEnabled(enabled);
    if (AudioManager* audio = AudioManager::Instance()) audio->FollowSoundSetting();
    ShowSwitch(soundIcon.Get(), soundState.Get(), enabled);
}

void SettingsDialog::SetVibration(bool enabled) {
    Storage::VibrationEnabled.SetValue(enabled);
    if (GameSettings* settings = GameSettings::Instance()) settings->SetVibrationEnabled(enabled);
    ShowSwitch(vibrationIcon.Get(), vibrationState.Get(), enabled);
}

void SettingsDialog::ToggleSound() {
    GameSettings* settings = GameSettings::Instance();
    // Without GameSettings there is no current value to invert, so the tap does nothing.
    if (settings) SetSound(!settings->SoundEnabled());
}

void SettingsDialog::ToggleVibration() {
    GameSettings* settings = GameSettings::Instance();
    if (settings) SetVibration(!settings->VibrationEnabled());
}

void SettingsDialog::Settings_PrivacyPolicyClicked() {
    Open(OstrelConstants::OSTREL_PRIVACY_POLICY_URL());
}

void SettingsDialog::LikeUsOnFBClicked() {
    Open(OstrelConstants::OSTREL_FB_PAGE_URL());
}

void SettingsDialog::LikeUsOnIGClicked() {
    Open(OstrelConstants::OSTREL_IG_PAGE_URL());
}

void SettingsDialog::OpenOstrelWebsite() {
    Open(OstrelConstants::OSTREL_GAMES_PAGE_URL());
}

void SettingsDialog::ToggleDeveloperModeSetByUser() {
    const char* key = ResolutionScript::DeveloperModeForcedByUserKey;
    // Any value other than 0 turns to 0, so the key holds just 0 or 1 afterwards;
    // ResolutionScript::Awake forces the mode on exactly 1. The log switches right now, the rest
    // of developer mode when that Awake next runs.
    const int value = PlayerPrefs::GetInt(key, 0) == 0 ? 1 : 0;
    Log::SetEnabled(value == 1);
    PlayerPrefs::SetInt(key, value);
    std::string text = DEVELOPER_MODE_TEXT;
    // The constant must contain "{0}": without it find gives npos and replace throws
    // std::out_of_range.
    text.replace(text.find("{0}"), 3, std::to_string(value));
    ScreenTextAnimation::Animate(text, {0.5f, 0.5f});
    Log::Info(text);
}

// Icon and label are each optional. The icon's colours come from IconActive and IconInactive, the
// label's words and colours from the editor fields.
void SettingsDialog::ShowSwitch(Image* icon, Text* state, bool on) const {
    if (icon) icon->SetColor(on ? IconActive() : IconInactive());
    if (state) {
        state->SetText(on ? OnText : OffText);
        state->SetColor(on ? OnColor : OffColor);
    }
}

void SettingsDialog::Open(const std::string& url) const {
    if (url.empty()) return; // its row is hidden
    // When the browser reports failure, the player sees BrowserFailedText at the screen's centre
    // instead of a tap without effect.
    if (!Browser::OpenURL(url)) GMgr::AnimateTxt(BrowserFailedText, GMgr::ScreenCentre());
}

} // namespace ostrel

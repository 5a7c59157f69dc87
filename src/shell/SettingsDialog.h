#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class GameObject;
class Image;
class Text;

/// The settings dialog: the sound and vibration switches (stored at once and mirrored in
/// GameSettings), the studio's pages, and the hidden toggle that forces developer mode from the next
/// launch on. It has no dimmed background and no close operation of its own: its close button and the
/// back key (nothing is lost by closing it) hide it. Its rows start 200 units low and shrunk to
/// nothing, and pop up into place one after another as it comes in. A switch that is off says "OFF"
/// beside its dimmed icon; a page whose address is empty in content has no row; a browser that cannot
/// be opened is told with the floating message.
class SettingsDialog : public BaseDialog {
public:
    /// Distance in world units each row rises as it pops in.
    static constexpr float ROW_RISE = 200.0f;
    /// Seconds between the starts of two rows.
    static constexpr float ROW_STAGGER = 0.06f;
    /// Seconds each row takes to grow and to rise.
    static constexpr float ROW_DURATION = 0.35f;
    /// The text shown when the developer toggle is used; {0} becomes the new value (1 or 0).
    static inline const std::string DEVELOPER_MODE_TEXT = "DeveloperModeForced set to {0}";

    /// The icon of the sound switch.
    Ref<Image> soundIcon;
    /// The icon of the vibration switch.
    Ref<Image> vibrationIcon;
    /// The dialog's rows, in the order they pop in.
    std::vector<Ref<GameObject>> objectsToScale;
    /// The switches' state labels, their texts and colours.
    Ref<Text> soundState;
    Ref<Text> vibrationState;
    std::string OnText;
    std::string OffText;
    Color OnColor{1, 1, 1, 1};
    Color OffColor{1, 1, 1, 1};
    /// The version label; "{0}" in its text becomes the game's version.
    Ref<Text> versionText;
    /// The rows of the studio's pages, hidden when their address is empty; the like-us row goes when
    /// both its buttons have.
    Ref<GameObject> privacyPolicyRow;
    Ref<GameObject> likeUsRow;
    Ref<GameObject> facebookButton;
    Ref<GameObject> instagramButton;
    Ref<GameObject> websiteRow;
    /// The floating message when the browser cannot be opened.
    std::string BrowserFailedText;

    /// Editor fields: the icons, the rows, the state labels with their texts and colours, the version
    /// label, the page rows and BrowserFailedText.
    void Fields(FieldVisitor& v) override;

    /// Shows both switches as they stand.
    virtual void Initialize();
    /// Stores the sound switch and its mirror, and colours its icon.
    void SetSound(bool enabled);
    /// Stores the vibration switch and its mirror, and colours its icon.
    void SetVibration(bool enabled);
    void ToggleSound();
    void ToggleVibration();

    /// Opens the studio's privacy policy page.
    void Settings_PrivacyPolicyClicked();
    /// Opens the studio's page on Facebook.
    void LikeUsOnFBClicked();
    /// Opens the studio's page on Instagram.
    void LikeUsOnIGClicked();
    /// Opens the studio's page of games.
    void OpenOstrelWebsite();
    /// Purchases are not sold, so there is nothing to restore.
    void Settings_RestoreIAPClicked() {}
    /// Flips the developer mode forced from the next launch on ("DeveloperModeForcedByUserKey"),
    /// switches the log to match at once, and says so on screen and in the log.
    void ToggleDeveloperModeSetByUser();

    /// The settings dialog shows over the game without dimming it.
    bool ShowDialogBackground() const override { return false; }
    /// The back key closes it: it holds nothing to lose.
    bool HidesOnBackClicked() const override { return true; }

    /// White at full alpha: a switch that is on.
    static Color IconActive() { return Color{1, 1, 1, 1}; }
    /// White at alpha 0.2: a switch that is off.
    static Color IconInactive() { return Color{1, 1, 1, 0.2f}; }

protected:
    /// Fills in the version and hides the rows of pages without an address.
    void OnAwake() override;
    /// The base's start of the entrance; then every row is put 200 units low at scale 0, and grows and
    /// rises back into place.
    void InAnimationStarted() override;

private:
    void ShowSwitch(Image* icon, Text* state, bool on) const;
    void Open(const std::string& url) const;
};

} // namespace ostrel

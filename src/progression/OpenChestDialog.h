#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"
#include "platform/tween/SequenceHandle.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class GameObject;
class Image;
class ParticleSystem;
class Squad;
class Text;
class Transform;

/// Presents the card that a victory on an even level has just granted (and stored): its name,
/// rarity and picture, whether it is new or a duplicate, and a chest that the player opens. Closing
/// the dialog unopened loses nothing.
class OpenChestDialog : public BaseDialog {
public:
    /// Raised when the chest panel's entrance has finished.
    static inline StaticEvent<> OnDialogFullyShownEvent;
    /// Raised each time the manager shows a chest dialog.
    static inline StaticEvent<> OnDialogRequestedEvent;

    Ref<Text> CardName;
    Ref<Text> CardRarity;
    Ref<Image> CardSprite;
    Ref<Text> IsDuplicateText;
    /// Shown only during the opening.
    Ref<GameObject> BG1;
    Ref<GameObject> BG2;
    /// Hidden when the opening starts.
    Ref<GameObject> MainPanel;

    /// Editor fields of the same names, and "_openChestPanel", "_animationPanel", "_youGotPanel",
    /// "_chestIcon", "_chestOpenPS", "_chestLandingPS", "_chestFirstWaypoint", "_chestSecondWaypoint".
    void Fields(FieldVisitor& v) override;

    /// Fills the card panel from the granted card's squad template and pops the dialog and the chest
    /// panel in (OnDialogFullyShownEvent 0.55 s later). A null squad leaves the texts as they are.
    void Initialize(Squad* squad);
    /// The opening: the chest drops onto its landing point, squashes, rises and bursts open 1.9 s
    /// after the press, with a heavy haptic at the landing and at the burst; then the card pops in.
    void OpenChestClicked();
    /// Hides the dialog.
    void ContinueClicked();
    /// The base showing, then OnDialogRequestedEvent.
    void DialogMgrShow() override;
    /// The base's, and every tween of the panels and the chest and the opening itself end where they
    /// stand, so nothing of the opening runs after the dialog is gone.
    void OnDestroy() override;
    /// The granted card's squad template, or null.
    Squad* GrantedSquad() const;

    /// The new-or-duplicate message for a kind holding `count` cards (this one included) that needs
    /// `required` more to its next card level (0: just reached one, -1: past the last).
    static std::string DuplicateText(int count, int required);

protected:
    float AnimationInTime() const override { return 0.01f; }
    float AnimationOutTime() const override { return 0.01f; }

private:
    void OpeningEnded();

    Ref<Transform> _openChestPanel;
    Ref<Transform> _animationPanel;
    Ref<Transform> _youGotPanel;
    Ref<Transform> _chestIcon;
    Ref<ParticleSystem> _chestOpenPS;
    Ref<GameObject> _chestLandingPS;
    Ref<Transform> _chestFirstWaypoint;
    Ref<Transform> _chestSecondWaypoint;
    Ref<Squad> _squad;
    SequenceHandle _opening;
};

} // namespace ostrel

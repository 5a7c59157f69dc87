#pragma once
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"
#include "shell/BaseDialog.h"

namespace ostrel {

class Image;
class Slider;
class Squad;
class Text;
class Transform;
class UnitSpawner;

/// The card of a unit just bought: picture, name, rarity, description, health and damage bars. The
/// money is already taken; closing completes the purchase. OK places the squad with the orb flight,
/// ONE MORE places it at once and buys another straight away at the price on that button.
class UnitBoughtDialog : public BaseDialog {
public:
    /// Raised when the dialog's last element has finished appearing.
    static inline StaticEvent<> OnDialogFullyShownEvent;

    /// Editor fields: the panels, labels, image and sliders of the card.
    void Fields(FieldVisitor& v) override;
    /// The framework's own hook, then drops the two price subscriptions.
    void OnDestroy() override;

    /// Fills the card from `squad`'s unit template (its base values) and starts the pop-in.
    void Initialize(UnitSpawner* spawner, Squad* squad);
    /// Shows the price of another unit (NextCost) in the can-afford or cannot-afford colour.
    void UpdateCostUI();
    /// OK: completes the purchase with the orb flight, then hides.
    void ContinueClicked();
    /// ONE MORE: when NextCost is affordable, completes this purchase at once, hides, and buys again;
    /// otherwise "Not enough money!" and the dialog stays.
    void OpenAnotherOneClicked();

    /// The squad template on the card.
    Squad* BoughtSquad() const { return _squad.Get(); }

protected:
    float AnimationInTime() const override { return 0.01f; }
    float AnimationOutTime() const override { return 0.01f; }

private:
    void Complete(bool animate);

    Ref<Transform> YouGotPanel;
    Ref<Transform> OpenAnotherOneButton;
    Ref<Transform> OkButton;
    Ref<Transform> UnitCard;
    Ref<Text> UnitNameText;
    Ref<Text> RarityText;
    Ref<Text> UnitDescriptionText;
    Ref<Image> UnitImage;
    Ref<Slider> HPSlider;
    Ref<Text> DamageSliderText;
    Ref<Slider> DamageSlider;
    Ref<UnitSpawner> _spawner;
    Ref<Squad> _squad;
    Ref<Text> AnotherUnitCostText;
    bool _completed = false;
};

} // namespace ostrel

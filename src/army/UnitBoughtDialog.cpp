/*
 * Shows the squad just bought, keeps the price of the next one current and hands the purchase back
 * to the spawner when a button is clicked. Initialize is meant to run once per dialog: it stores
 * the spawner and the template, subscribes UpdateCostUI, fills the card and starts the pop-in.
 * Both buttons go through Complete, whose _completed flag is not reset, so one dialog finishes at
 * most one purchase.
 */
#include "army/UnitBoughtDialog.h"

#include "army/PriceColors.h"
#include "army/RefusalMessage.h"
#include "army/Squad.h"
#include "army/UnitSpawner.h"
#include "battle/StatVariable.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/Money.h"
#include "shell/AudioManager.h"
#include "shell/GameTexts.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {

// The first statistic of that type; a kind without one shows an empty bar (null).
StatVariable* FirstStat(const UnitController& unit, StatType type) {
    for (const Ref<StatVariable>& stat : unit.Stats)
        if (StatVariable* s = stat.Get(); s && s->StatType == type) return s;
    return nullptr;
}

// A value of 30 with a SliderMaxValue of 120 fills a quarter of the bar; a missing statistic or a
// maximum of 0 leaves it empty.
void ShowStat(Slider* slider, const StatVariable* stat, int level) {
    if (!slider) return;
    float fraction = 0;
    if (stat && stat->SliderMaxValue != 0)
        fraction = stat->GetValue(level) / static_cast<float>(stat->SliderMaxValue);
    slider->SetNormalizedValue(fraction);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

} // namespace

void UnitBoughtDialog::Fields(FieldVisitor& v) {
    v("YouGotPanel", YouGotPanel);
    v("OpenAnotherOneButton", OpenAnotherOneButton);
    v("OkButton", OkButton);
    v("UnitCard", UnitCard);
    v("UnitNameText", UnitNameText);
    v("RarityText", RarityText);
    v("UnitDescriptionText", UnitDescriptionText);
    v("UnitImage", UnitImage);
    v("HPSlider", HPSlider);
    v("DamageSliderText", DamageSliderText);
    v("DamageSlider", DamageSlider);
    v("AnotherUnitCostText", AnotherUnitCostText);
}

void UnitBoughtDialog::OnDestroy() {
    BaseDialog::OnDestroy();
    // Undoes the subscriptions of Initialize; the spawner may already be gone, while the money
    // event does not depend on it.
    Money::MoneyChangedEvent.Remove(this, &UnitBoughtDialog::UpdateCostUI);
    if (UnitSpawner* spawner = _spawner.Get())
        spawner->UnitPurchaseFinalized.Remove(this, &UnitBoughtDialog::UpdateCostUI);
}

void UnitBoughtDialog::Initialize(UnitSpawner* spawner, Squad* squad) {
    _spawner = spawner;
    _squad = squad;
    Money::MoneyChangedEvent.Add(this, &UnitBoughtDialog::UpdateCostUI);
    if (spawner) spawner->UnitPurchaseFinalized.Add(this, &UnitBoughtDialog::UpdateCostUI);
    // The events report only later changes, so the first price is written here.
    UpdateCostUI();

    if (const UnitController* unit = squad ? squad->UnitPrefab() : nullptr) {
        int level = unit->Level();
        ShowStat(HPSlider.Get(), FirstStat(*unit, StatType::HP), level);
        const StatVariable* damage = FirstStat(*unit, StatType::Damage);
        ShowStat(DamageSlider.Get(), damage, level);
        if (damage) SetText(DamageSliderText, damage->Name);
        if (const UnitData* data = unit->UnitData.Get()) {
            SetText(UnitNameText, data->Name);
            SetText(RarityText, data->GetRarity());
            SetText(UnitDescriptionText, data->Description);
            if (Image* image = UnitImage.Get()) image->sprite = data->Sprite;
        }
    } else {
        Log::Error("UnitBoughtDialog: no squad template to show");
    }

    struct PopIn {
        Transform* element;
        float delay;
        float duration;
    };
    Transform* nameText = UnitNameText ? UnitNameText->transform() : nullptr;
    // Delay plus duration gives each end: the panel at 0.4 s, the card and the name at 0.75 s,
    // both buttons at 1.25 s.
    const PopIn popIns[] = {{YouGotPanel.Get(), 0.05f, 0.35f},
                            {UnitCard.Get(), 0.25f, 0.5f},
                            {nameText, 0.25f, 0.5f},
                            {OpenAnotherOneButton.Get(), 0.75f, 0.5f},
                            {OkButton.Get(), 0.75f, 0.5f}};
    // All scales go to zero before any growth starts, or the elements would stand at full size
    // during their delays. Killing first keeps an older tween from writing the scale again.
    for (const PopIn& p : popIns)
        if (p.element) {
            Tween::Kill(p.element, false);
            p.element->SetLocalScale(glm::vec3(0));
        }
    for (const PopIn& p : popIns) {
        if (!p.element) continue;
        TweenHandle tween = Tween::Scale(p.element, 1, p.duration).SetDelay(p.delay);
        if (p.element == UnitCard.Get())
            tween.OnComplete([] { VibrationMgr::Vibrate(VibrationType::HeavyImpact); });
        // OkButton is among the last to finish, so its end stands for the whole dialog; the event
        // depends on that button being set.
        if (p.element == OkButton.Get()) tween.OnComplete([] { OnDialogFullyShownEvent.Invoke(); });
    }
}

void UnitBoughtDialog::UpdateCostUI() {
    if (UnitSpawner* spawner = _spawner.Get())
        PriceColors::ShowPrice(AnotherUnitCostText.Get(), spawner->NextCost());
}

// One purchase, one squad: a second click on either button before the dialog has gone completes nothing.
void UnitBoughtDialog::Complete(bool animate) {
    UnitSpawner* spawner = _spawner.Get();
    if (_completed || !spawner) return;
    // Set before the call, so that a click arriving while the spawner works finds the purchase
    // already taken.
    _completed = true;
    spawner->FinalizeUnitPurchase(_squad.Get(), animate);
}

void UnitBoughtDialog::ContinueClicked() {
    if (_completed) return;
    // Without a spawner Complete does nothing, yet the dialog still hides.
    Complete(true);
    Hide(false);
}

void UnitBoughtDialog::OpenAnotherOneClicked() {
    UnitSpawner* spawner = _spawner.Get();
    if (_completed || !spawner) return;
    // Checked before Complete, so a refusal leaves this purchase open and OK can still finish it.
    if (!Money::CanAfford(spawner->NextCost())) {
        RefusalMessage::Show(GameTexts::Get().NotEnoughMoney);
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(FxType::PurchaseFail, FxPlayMode::FRAME, 1, 1);
        return;
    }
    // The current squad is finalized before the next purchase begins.
    Complete(false);
    Hide(false);
    spawner->OnBuyUnitClicked(false);
}

} // namespace ostrel

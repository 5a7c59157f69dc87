/*
 * Fills a card panel from a squad's unit data, then plays a timed chest animation that ends by
 * revealing the card. Initialize sets the closed state, with the backgrounds and the animation
 * panel off. OpenChestClicked builds one sequence, and its completion calls OpeningEnded, which
 * swaps the chest for the card panel. The sequence stays in _opening so that OnDestroy can stop
 * it.
 */
#include "progression/OpenChestDialog.h"

#include "army/Squad.h"
#include "battle/UnitController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CardsMgr.h"
#include "shell/GameTexts.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {
// Both overloads accept null, so callers can pass an unset editor reference straight through.
void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
void SetActive(Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}
} // namespace

void OpenChestDialog::Fields(FieldVisitor& v) {
    v("_openChestPanel", _openChestPanel);
    v("_animationPanel", _animationPanel);
    v("_youGotPanel", _youGotPanel);
    v("_chestIcon", _chestIcon);
    v("_chestOpenPS", _chestOpenPS);
    v("_chestLandingPS", _chestLandingPS);
    v("_chestFirstWaypoint", _chestFirstWaypoint);
    v("_chestSecondWaypoint", _chestSecondWaypoint);
    v("CardName", CardName);
    v("CardRarity", CardRarity);
    v("CardSprite", CardSprite);
    v("IsDuplicateText", IsDuplicateText);
    v("BG1", BG1);
    v("BG2", BG2);
    v("MainPanel", MainPanel);
}

// The order of the tests matters: a first card reads as new whatever `required` says. With card
// steps at 1, 3 and 5, a second card still needs 1 more and the text names that number, while a
// third has just reached a step (0) and reads as upgraded. A negative value falls through to the
// last text.
std::string OpenChestDialog::DuplicateText(int count, int required) {
    const GameTexts& texts = GameTexts::Get();
    if (count == 1) return texts.NewUnit;
    if (required == 0) return texts.DuplicateUpgraded;
    if (required > 0) return GameTexts::Format(texts.DuplicateNeedMore, required);
    return texts.DuplicateMaxLevel;
}

void OpenChestDialog::Initialize(Squad* squad) {
    _squad = squad;
    SetActive(BG1.Get(), false);
    SetActive(BG2.Get(), false);
    UnitController* unit = squad ? squad->UnitPrefab() : nullptr;
    // The texts and the picture change only when both the unit and its data are there. A null
    // squad passes silently; a squad without data is logged.
    if (const UnitData* data = unit ? unit->UnitData.Get() : nullptr) {
        if (Text* name = CardName.Get()) name->SetText(data->Name);
        if (Text* rarity = CardRarity.Get()) rarity->SetText(data->GetRarity());
        if (Image* picture = CardSprite.Get()) picture->sprite = data->Sprite;
        const CardsMgr* cards = CardsMgr::Instance();
        const UnitType kind = unit->UnitType;
        if (Text* duplicate = IsDuplicateText.Get(); duplicate && cards)
            duplicate->SetText(DuplicateText(cards->GetCount(kind), cards->GetDuplicatesRequired(kind)));
    } else if (squad) {
        Log::Error("OpenChestDialog: the granted squad " + squad->GetName() + " has no unit data");
    }

    Transform* self = transform();
    // The old tween has to end before the scale is zeroed, or it would go on writing its own scale
    // over the new start.
    Tween::Kill(self, true);
    self->SetLocalScale(glm::vec3(0));
    Tween::Scale(self, 1, 0.05f);
    if (Transform* panel = _openChestPanel.Get()) {
        Tween::Kill(panel, true);
        panel->SetLocalScale({1, 0, 1});
        Tween::ScaleY(panel, 1, 0.45f).SetEase(Ease::OutSine).SetDelay(0.1f).OnComplete([] {
            OnDialogFullyShownEvent.Invoke();
        });
    }
    SetActive(_animationPanel.Get(), false);
}

void OpenChestDialog::OpenChestClicked() {
    SetActive(BG1.Get(), true);
    SetActive(BG2.Get(), true);
    SetActive(MainPanel.Get(), false);
    if (Transform* panel = _animationPanel.Get()) {
        panel->gameObject()->SetActive(true);
        Tween::Kill(panel, true);
    }
    Transform* chest = _chestIcon.Get();
    SetActive(chest, true);

    // The callbacks capture a Ref instead of `this` and ask it again when they run, so a dialog
    // that is gone by then is skipped.
    Ref<OpenChestDialog> self = this;
    _opening = Tween::Sequence();
    // Without a chest only its movements are left out. The callbacks at 0.55 s and 1.9 s still
    // give the sequence its length, so the card is revealed all the same.
    if (chest) {
        if (Transform* landing = _chestFirstWaypoint.Get())
            _opening.Insert(0, Tween::Move(chest, landing->position(), 0.55f).SetEase(Ease::InCirc));
        // The start times chain the steps by hand: the drop ends at 0.55, the squash at 0.75 and
        // the rise at 1.15, then after a pause the move runs from 1.35 to 1.8, just before the
        // burst at 1.9. Changing one duration means shifting the starts after it.
        _opening.Insert(0.55f, Tween::ScaleY(chest, 0.35f, 0.2f).SetEase(Ease::OutQuint));
        _opening.Insert(0.75f, Tween::ScaleY(chest, 1, 0.4f));
        if (Transform* end = _chestSecondWaypoint.Get())
            _opening.Insert(1.35f, Tween::Move(chest, end->position(), 0.45f));
    }
    _opening.InsertCallback(0.55f, [self] {
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        if (OpenChestDialog* dialog = self.Get()) SetActive(dialog->_chestLandingPS.Get(), true);
    });
    _opening.InsertCallback(1.9f, [self] {
        if (OpenChestDialog* dialog = self.Get())
            if (ParticleSystem* burst = dialog->_chestOpenPS.Get()) burst->Emit(100);
    });
    _opening.OnComplete([self] {
        if (OpenChestDialog* dialog = self.Get()) dialog->OpeningEnded();
    });
}

void OpenChestDialog::OpeningEnded() {
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    SetActive(_chestIcon.Get(), false);
    if (Transform* panel = _youGotPanel.Get()) {
        panel->gameObject()->SetActive(true);
        Tween::Kill(panel, true);
        panel->SetLocalScale(glm::vec3(0));
        Tween::Scale(panel, 1, 0.45f).SetEase(Ease::OutBack);
    }
}

void OpenChestDialog::ContinueClicked() {
    Hide(false);
}

void OpenChestDialog::DialogMgrShow() {
    BaseDialog::DialogMgrShow();
    OnDialogRequestedEvent.Invoke();
}

void OpenChestDialog::OnDestroy() {
    BaseDialog::OnDestroy();
    _opening.Kill();
    // _youGotPanel is listed because its pop-in starts after the sequence has completed, where
    // killing _opening no longer reaches it.
    for (const Ref<Transform>* part : {&_openChestPanel, &_animationPanel, &_youGotPanel, &_chestIcon})
        if (Transform* t = part->Get()) Tween::Kill(t, false);
}

Squad* OpenChestDialog::GrantedSquad() const {
    return _squad.Get();
}

} // namespace ostrel

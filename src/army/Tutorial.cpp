/*
 * Runs the first-time steps as a small state machine whose state is the stored number. Initialize
 * hides the tutorial's objects and calls the start method of the current step, which shows what it
 * needs and subscribes to the event that ends it. The matching end method unsubscribes, stores the
 * next number and calls Initialize again. An end handler left subscribed would raise the number
 * once more at a later event.
 */
#include "army/Tutorial.h"

#include "army/ArmyRules.h"
#include "army/Squad.h"
#include "army/TutorialHand.h"
#include "army/UnitDragDrop.h"
#include "army/UnitSpawner.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "progression/CardsMgr.h"
#include "progression/Money.h"

namespace ostrel {

int Tutorial::TutorialState() {
    return PlayerPrefs::GetInt(TUTORIAL_STATE_KEY, 0);
}

void Tutorial::SetTutorialState(int state) {
    PlayerPrefs::SetInt(TUTORIAL_STATE_KEY, state);
}

void Tutorial::Fields(FieldVisitor& v) {
    v("_battlefield", _battlefield);
    v("_unitSpawner", _unitSpawner);
    v("_dragDrop", _dragDrop);
    v("MergePanel", MergePanel);
    v("Hand", Hand);
    v("BuyUnlockedText", BuyUnlockedText);
    v("BattleButton", BattleButton);
    v("BuyCardButton", BuyCardButton);
    v("InventoryButton", InventoryButton);
}

void Tutorial::Start() {
    // The step methods use these three without a check, so with one missing nothing is hidden and
    // no step starts.
    if (!_battlefield || !_unitSpawner || !_dragDrop) {
        Log::Error("Tutorial: _battlefield, _unitSpawner and _dragDrop must be set");
        return;
    }
    Initialize();
}

void Tutorial::Initialize() {
    // Starting from all hidden, a step has to show only its own objects, and nothing of the
    // previous one stays.
    for (Transform* t : {MergePanel.Get(), Hand.Get(), BuyUnlockedText.Get(), BattleButton.Get(),
                         BuyCardButton.Get(), InventoryButton.Get()})
        SetActive(t, false);
    switch (TutorialState()) {
    case 0:
    case 3:
        ClickBattleStart();
        break;
    case 1:
        ClickBuyCardStart();
        break;
    case 2:
        MergeStart();
        break;
    case 4:
        ClickBuyCardAfterUnlockStart();
        break;
    default: // done, and a negative value too
        SetActive(BattleButton.Get(), true);
        SetActive(BuyCardButton.Get(), true);
        SetActive(InventoryButton.Get(), true);
        break;
    }
}

// --- The battles (states 0 and 3) ------------------------------------------------------------------

void Tutorial::ClickBattleStart() {
    // States 0 and 3 share this step; the end method adds one to whichever is stored, giving 1 or
    // 4.
    SetActive(BattleButton.Get(), true);
    _battlefield->BattleStartedEvent.Add(this, &Tutorial::ClickBattleEnd);
    PointAt(BattleButton.Get());
}

void Tutorial::ClickBattleEnd() {
    SetActive(Hand.Get(), false);
    _battlefield->BattleStartedEvent.Remove(this, &Tutorial::ClickBattleEnd);
    // Stored before Initialize, which picks the step from the stored number.
    SetTutorialState(TutorialState() + 1);
    Initialize();
}

// --- The first purchase (state 1) ------------------------------------------------------------------

void Tutorial::ClickBuyCardStart() {
    SetActive(BuyCardButton.Get(), true);
    PointAt(BuyCardButton.Get());
    _unitSpawner->UnitPurchasedClicked.Add(this, &Tutorial::ClickBuyCardEnd);
}

void Tutorial::ClickBuyCardEnd() {
    SetActive(Hand.Get(), false);
    _unitSpawner->UnitPurchasedClicked.Remove(this, &Tutorial::ClickBuyCardEnd);
    // The step changes on the click itself; MergeStart then listens for a UnitPurchaseFinalized
    // raised after this point.
    SetTutorialState(TutorialState() + 1);
    Initialize();
}

// --- The merge (state 2) ---------------------------------------------------------------------------

void Tutorial::MergeStart() {
    // Only a merge ends this step. The other two subscriptions decide what is shown meanwhile: the
    // panel once a purchase is finalized, and the panel or the buy button at the next load.
    _dragDrop->UnitMergedEvent.Add(this, &Tutorial::MergeEnd);
    _unitSpawner->UnitPurchaseFinalized.Add(this, &Tutorial::ShowMergePanel);
    _battlefield->BattlefieldLoadedEvent.Add(this, &Tutorial::CheckMergePartners);
}

void Tutorial::CheckMergePartners() {
    _battlefield->BattlefieldLoadedEvent.Remove(this, &Tutorial::CheckMergePartners);
    // MergeEnd leaves this subscription in place, so the load may come when the state is already
    // 3, and then nothing of the merge step may be shown.
    if (TutorialState() != 2) return;
    const std::vector<Squad*> squads = References::GetPlayerAliveSquads();
    // Both orders of a pair are tried because CanMerge is not symmetric: it tests the slot and
    // side of the second squad but the maximum level of the first. Two squads on slots with the
    // same unit template, both at level 0 with a maximum of 1, match at i = 0, j = 1.
    for (size_t i = 0; i < squads.size(); ++i)
        for (size_t j = 0; j < squads.size(); ++j)
            if (i != j && UnitDragDrop::CanMerge(squads[i], squads[j])) {
                // The bought squad stands on the board (placed before a restart): the hint, as when
                // it was placed.
                SetActive(MergePanel.Get(), true);
                return;
            }
    // Nothing to merge: the purchase that should have brought the partner is offered again.
    SetActive(BuyCardButton.Get(), true);
}

void Tutorial::ShowMergePanel() {
    _unitSpawner->UnitPurchaseFinalized.Remove(this, &Tutorial::ShowMergePanel);
    SetActive(MergePanel.Get(), true);
    SetActive(BuyCardButton.Get(), false); // shown only when the board had nothing to merge
}

void Tutorial::MergeEnd() {
    SetActive(MergePanel.Get(), false);
    _dragDrop->UnitMergedEvent.Remove(this, &Tutorial::MergeEnd);
    // After a restart with a pair already on the board, the merge can come without a purchase
    // before it; ShowMergePanel, if still subscribed, would bring the panel back and hide the buy
    // button at a later purchase.
    _unitSpawner->UnitPurchaseFinalized.Remove(this, &Tutorial::ShowMergePanel);
    SetTutorialState(TutorialState() + 1);
    Initialize();
}

// --- The unlocked unit (state 4) -------------------------------------------------------------------

void Tutorial::ClickBuyCardAfterUnlockStart() {
    SetActive(BuyCardButton.Get(), true);
    // Both subscriptions come before the search for CardsMgr, so without one the step still tops
    // up the money and ends on a purchase; only the hint and the hand are lost.
    _battlefield->BattlefieldLoadedEvent.Add(this, &Tutorial::AddPlayerMoney);
    _unitSpawner->UnitPurchasedClicked.Add(this, &Tutorial::ClickBuyCardAfterUnlockEnd);
    CardsMgr* cards = CardsMgr::Instance();
    if (!cards) {
        Log::Error("Tutorial: no CardsMgr in the scene");
        return;
    }
    // Back after a restart with the new unit already unlocked: its hint and hand at once.
    if (HasUnlockedNewKind(*cards)) {
        ShowUnlockHint();
        return;
    }
    cards->UnitUnlockedEvent.Add(this, &Tutorial::OnArcherUnitUnlocked);
}

bool Tutorial::HasUnlockedNewKind(const CardsMgr& cards) {
    // Templates are compared by pointer: with A first in SquadPrefabs, unlocked {A} gives false
    // and {A, B} gives true. With no templates, first is null and any non-null unlocked squad
    // counts.
    const Squad* first = cards.SquadPrefabs.empty() ? nullptr : cards.SquadPrefabs.front().Get();
    for (const Ref<Squad>& entry : cards.UnlockedSquads)
        if (const Squad* squad = entry.Get(); squad && squad != first) return true;
    return false;
}

void Tutorial::ShowUnlockHint() {
    PointAt(BuyCardButton.Get());
    SetActive(BuyUnlockedText.Get(), true);
}

void Tutorial::AddPlayerMoney() {
    _battlefield->BattlefieldLoadedEvent.Remove(this, &Tutorial::AddPlayerMoney);
    const int money = Storage::Money.Value();
    const int wanted = UnlockedPurchaseMoney();
    // Fills up to the price and never takes money away: at a price of 150, a player with 100 gets
    // 50 and one with 200 keeps 200.
    if (money < wanted) Money::AddMoney(wanted - money);
}

int Tutorial::UnlockedPurchaseMoney() {
    return ArmyRules::Get().CostAfter(1);
}

void Tutorial::OnArcherUnitUnlocked() {
    if (CardsMgr* cards = CardsMgr::Instance())
        cards->UnitUnlockedEvent.Remove(this, &Tutorial::OnArcherUnitUnlocked);
    ShowUnlockHint();
}

void Tutorial::ClickBuyCardAfterUnlockEnd() {
    SetActive(Hand.Get(), false);
    _unitSpawner->UnitPurchasedClicked.Remove(this, &Tutorial::ClickBuyCardAfterUnlockEnd);
    SetTutorialState(TutorialState() + 1);
    SetActive(BuyUnlockedText.Get(), false);
    Initialize();
}

// --- Helpers ---------------------------------------------------------------------------------------

void Tutorial::PointAt(Transform* button) {
    Transform* hand = Hand.Get();
    // Without a hand or a button the step still runs, since its subscriptions do not depend on the
    // hand.
    if (!hand || !button) return;
    SetActive(hand, true);
    const glm::vec3 at = button->position();
    // HAND_DROP units of the hand's canvas, which may be more or fewer pixels than that.
    const Canvas* canvas = hand->gameObject()->GetComponentInParent<Canvas>();
    // A scale factor of 0.5 makes the drop 50 and one of 2 makes it 200; without a canvas it stays
    // 100.
    const float drop = HAND_DROP * (canvas ? canvas->scaleFactor() : 1.0f);
    if (TutorialHand* tapping = hand->gameObject()->GetComponent<TutorialHand>())
        tapping->Initialize(at + glm::vec3(0, -drop, 0), at, true);
}

void Tutorial::SetActive(Transform* t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

} // namespace ostrel

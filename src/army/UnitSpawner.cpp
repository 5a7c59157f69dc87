/*
 * Carries a purchase from the click to a squad on the board, across a restart if need be. A click
 * takes the money and writes a pending record in one store batch, then completes at once or hands
 * the squad to a dialog. FinalizeUnitPurchase raises the counter, clears the record and places the
 * squad in a second batch, while Start settles a record left by an earlier run. TimesBought sets
 * the price, so Cost() equals the price just paid only until the counter rises. The orb flight is
 * decoration: the squad already stands on the board when it starts.
 */
#include "army/UnitSpawner.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "army/ArmyRules.h"
#include "army/Board.h"
#include "army/RefusalMessage.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/UnitBoughtDialog.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/StoreBatch.h"
#include "platform/tween/Tween.h"
#include "progression/CardsMgr.h"
#include "progression/Money.h"
#include "shell/AudioManager.h"
#include "shell/DialogMgr.h"
#include "shell/GameTexts.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {

void PlaySound(FxType sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound, FxPlayMode::FRAME, 1, 1);
}

// Reads the unit prefab unchecked, so callers test HasKind first.
UnitType KindOf(const Squad* squad) {
    return squad->UnitPrefab()->UnitType;
}

bool HasKind(const Squad* squad) {
    return squad && squad->UnitPrefab();
}

// HasPendingPurchase and SettlePendingPurchase look for the kind key, so that key is what marks a
// purchase as pending; the price only accompanies it.
void ClearPendingRecord(SaveStore& store) {
    store.DeleteKey(UnitSpawner::PENDING_KIND_KEY);
    store.DeleteKey(UnitSpawner::PENDING_PRICE_KEY);
}

} // namespace

void UnitSpawner::Fields(FieldVisitor& v) {
    v("Board", Board);
    v.InRange("TimesBought", TimesBought, 0, MAX_TIMES_BOUGHT);
    v("SpawningOrb", _spawningOrb);
}

void UnitSpawner::Awake() {
    Load();
    PlayerPrefs::ResaveEvent.Add(this, &UnitSpawner::Resave);
}

Squad* UnitSpawner::LastSpawnedSquad() const {
    return _lastSpawnedSquad.Get();
}

GameObject* UnitSpawner::SpawningOrb() const {
    return _spawningOrb.Get();
}

void UnitSpawner::Start() {
    SettlePendingPurchase();
}

void UnitSpawner::OnDestroy() {
    PlayerPrefs::ResaveEvent.Remove(this, &UnitSpawner::Resave);
    Battlefield::BattleButtonPressedEvent.Remove(this, &UnitSpawner::ForceAnimationFinish);
    // The orb's tweens are dropped uncompleted, because completing them would run callbacks that
    // start new tweens. The squad's are completed, so one caught while growing ends at full scale.
    if (GameObject* orb = _spawningOrb.Get()) Tween::Kill(orb->transform(), false);
    if (Squad* squad = _lastSpawnedSquad.Get()) Tween::Kill(squad->transform(), true);
}

void UnitSpawner::Save() {
    if (SaveStore* store = PlayerPrefs::Saves())
        store->SetInt(TIMES_BOUGHT_KEY, TimesBought);
    else
        Log::Error("UnitSpawner: no save store to write TimesBought to");
}

// After lost writes: the counter as the game holds it, and no pending record for a purchase that has been
// completed in memory since (its completion's commit may be the one that was lost).
void UnitSpawner::Resave() {
    Save();
    if (SaveStore* store = PlayerPrefs::Saves(); store && !_purchaseOpen) ClearPendingRecord(*store);
}

void UnitSpawner::Load() {
    SaveStore* store = PlayerPrefs::Saves();
    if (!store || !store->KeyExists(TIMES_BOUGHT_KEY)) return;
    SaveResult<int32_t> stored = store->GetInt(TIMES_BOUGHT_KEY);
    if (stored) {
        // A stored -5 loads as 0 and 1000001 as 1000000. The corrected count reaches the store
        // with the next Save, not here.
        TimesBought = std::clamp(*stored, 0, MAX_TIMES_BOUGHT);
        if (TimesBought != *stored)
            Log::Error("UnitSpawner: stored " + TIMES_BOUGHT_KEY + " " + std::to_string(*stored) +
                       " is outside 0 to " + std::to_string(MAX_TIMES_BOUGHT) + "; loaded as " +
                       std::to_string(TimesBought));
    } else
        Log::Error("UnitSpawner: " + TIMES_BOUGHT_KEY + " unreadable (" + stored.Message() + "); kept " +
                   std::to_string(TimesBought));
}

int32_t UnitSpawner::Cost() const {
    return ArmyRules::Get().CostAfter(TimesBought);
}

int32_t UnitSpawner::NextCost() const {
    // Widened to 64 bits before the addition, since TimesBought may climb to the 32-bit maximum,
    // where adding 1 would overflow.
    return ArmyRules::Get().CostAfter(int64_t{TimesBought} + 1);
}

bool UnitSpawner::HasPendingPurchase() {
    SaveStore* store = PlayerPrefs::Saves();
    return store && store->KeyExists(PENDING_KIND_KEY);
}

void UnitSpawner::OnBuyUnitClicked() {
    OnBuyUnitClicked(false);
}

// Decides and writes inside a batch, commits, and only then shows the outcome. `refusal` carries
// the decision past the commit: null means the purchase was accepted and `squad` is set.
bool UnitSpawner::OnBuyUnitClicked(bool skipDialog) {
    ostrel::Board* board = Board.Get();
    if (!board) {
        Log::Error("UnitSpawner has no Board");
        return false;
    }
    const std::string* refusal = nullptr;
    Squad* squad = nullptr;
    // Opened before any money moves, so that the payment and the pending record share one commit.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // The slot is tested first because TrySubtractingMoney charges as it tests; a full board must
    // refuse without a charge.
    if (!board->GetFreeSlot()) {
        refusal = &GameTexts::Get().SlotsFull;
    } else if (!Money::TrySubtractingMoney(Cost())) {
        refusal = &GameTexts::Get().NotEnoughMoney;
    } else {
        // Later sources override earlier ones: a rarely held kind, else the board's random squad,
        // then the kind the rules fix for this purchase count. A fixed kind replaces the squad
        // even when its lookup gives null, which the HasKind test then catches.
        squad = GetSquadToUnlock();
        if (!squad) squad = board->GetRandomSquad();
        if (const UnitType* fixed = ArmyRules::Get().FixedKindAfter(TimesBought))
            if (References* references = References::Instance()) squad = references->GetSquad(*fixed);
        if (!HasKind(squad)) {
            // Content fault: no kind to give. The money goes back so the click changes nothing.
            Log::Error("UnitSpawner: no squad template to sell; the purchase is refused");
            // Cost() still equals the amount taken, because TimesBought rises only on completion.
            Money::AddMoney(Cost());
            return false;
        }
        CardsMgr* cards = CardsMgr::Instance();
        bool unlocked = false;
        // Entries are matched by pointer, so another Squad object of the same kind does not count
        // as unlocked.
        if (cards)
            for (const Ref<Squad>& entry : cards->UnlockedSquads)
                if (entry.Get() == squad) unlocked = true;
        if (cards && !unlocked) {
            cards->DebugUnlockSquad(squad);
            Log::Info("WARNING, Unit was bought before unlocking. Unit was unlocked to avoid errors");
        }
        // The price is stored beside the kind so that a refund after a restart returns the amount
        // paid, even if the price rules have changed by then.
        if (SaveStore* store = PlayerPrefs::Saves()) {
            store->SetEnum(PENDING_KIND_KEY, KindOf(squad));
            store->SetInt(PENDING_PRICE_KEY, Cost());
        }
    }
    // A purchase whose payment did not reach the store (a full device) does not happen: the balance shown
    // is the stored one, and the store's failure notice says why.
    if (batch && !batch->Commit() && !refusal) {
        Log::Error("UnitSpawner: the purchase could not be saved; it is refused");
        PlaySound(FxType::PurchaseFail);
        return false;
    }
    // A refused click has also been through the commit above, but a failure there is ignored and
    // the refusal is still what the player sees.
    if (refusal) {
        RefusalMessage::Show(*refusal);
        PlaySound(FxType::PurchaseFail);
        return false;
    }
    // Must be set before completing: FinalizeUnitPurchase clears it, so setting it afterwards
    // would leave a finished purchase marked open and Resave would keep its record.
    _purchaseOpen = true;
    if (skipDialog)
        FinalizeUnitPurchase(squad, false);
    else
        ShowDialog(squad);
    PlaySound(FxType::PurchaseSuccess);
    UnitPurchasedClicked.Invoke();
    return true;
}

void UnitSpawner::ShowDialog(Squad* squad) {
    DialogMgr* dialogs = DialogMgr::Instance();
    UnitBoughtDialog* dialog = dialogs ? dialogs->Create<UnitBoughtDialog>() : nullptr;
    if (!dialog) {
        // The money is taken: without a dialog to close, the purchase completes now.
        Log::Error("UnitSpawner: no unit-bought dialog to show; the purchase is completed at once");
        FinalizeUnitPurchase(squad, true);
        return;
    }
    // The purchase stays open from here until FinalizeUnitPurchase is called; until then Resave
    // leaves the pending record alone.
    dialog->Initialize(this, squad);
    dialog->RequestShow();
}

// Counts the unlocked entries per kind and draws among the kinds at least two below the largest
// count. Counts of 4, 3, 2 and 1 give a limit of 2, so the last two kinds qualify; counts of 3, 2
// and 2 give a limit of 1 and no candidate, so the result is null and the caller falls back. A
// kind with no entry at all is never a candidate.
Squad* UnitSpawner::GetSquadToUnlock() const {
    CardsMgr* cards = CardsMgr::Instance();
    std::vector<UnitType> order;
    std::map<UnitType, int> counts;
    if (cards)
        for (const Ref<Squad>& entry : cards->UnlockedSquads) {
            const Squad* squad = entry.Get();
            if (!HasKind(squad)) continue;
            UnitType kind = KindOf(squad);
            // `order` keeps the kinds by first appearance. The map iterates by enum value, so
            // building the candidates from it could turn the same draw into a different kind.
            if (counts[kind]++ == 0) order.push_back(kind);
        }
    int largest = 0;
    for (const auto& [kind, count] : counts)
        largest = std::max(largest, count);
    std::vector<UnitType> candidates;
    for (UnitType kind : order)
        if (counts[kind] <= largest - 2) candidates.push_back(kind);
    // Drawn before the empty test, so an empty list asks for Range(0, 0); `r` serves as an index
    // only once a candidate is known to exist.
    int r = Random::Range(0, static_cast<int>(candidates.size()));
    if (candidates.empty() || !cards) return nullptr;
    return cards->GetSquad(candidates[static_cast<size_t>(r)]);
}

// An unusable template returns before any state changes. After that the counter, the cleared
// record and the new squad share one batch, so a process that ends before the commit still finds
// the record at its next start.
void UnitSpawner::FinalizeUnitPurchase(Squad* squadPrefab, bool animate) {
    if (!HasKind(squadPrefab)) {
        Log::Error("UnitSpawner.FinalizeUnitPurchase: no squad template given");
        return;
    }
    ostrel::Board* board = Board.Get();
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    _purchaseOpen = false;
    // Stops at the 32-bit maximum instead of overflowing.
    if (TimesBought < std::numeric_limits<int32_t>::max()) ++TimesBought;
    Save();
    if (SaveStore* store = PlayerPrefs::Saves()) ClearPendingRecord(*store);
    // Listeners run with the counter already raised, so Cost() gives them the price of the next
    // purchase, but LastSpawnedSquad() is still the previous squad.
    UnitPurchaseFinalized.Invoke();
    // A board that filled while the dialog was open gets nothing: the money stays spent.
    Squad* squad =
        board && board->GetFreeSlot() ? board->SpawnSquad(KindOf(squadPrefab), 0, nullptr, true) : nullptr;
    if (batch) batch->Commit();
    // Assigned even when null, so a purchase that placed nothing does not leave the previous squad
    // to be animated or finished.
    _lastSpawnedSquad = squad;
    if (!animate || !squad) return;
    PlaySpawningOrbAnimation();
    // Removing first keeps a single subscription when another purchase animates before the battle
    // button is pressed.
    Battlefield::BattleButtonPressedEvent.Remove(this, &UnitSpawner::ForceAnimationFinish);
    Battlefield::BattleButtonPressedEvent.Add(this, &UnitSpawner::ForceAnimationFinish);
}

// The orb moves evenly in X and Z for one second while Y rises to 5 and falls back in two
// half-second tweens, which makes an arc. For a squad at (4, 0, 6) the orb passes (2, 5, 3) at
// half time.
void UnitSpawner::PlaySpawningOrbAnimation() {
    Squad* squad = _lastSpawnedSquad.Get();
    if (!squad) return;
    Transform* target = squad->transform();
    // Earlier tweens are completed before the scale is set to zero; completed afterwards, they
    // would overwrite the zero with their own end value.
    Tween::Kill(target, true);
    target->SetLocalScale(glm::vec3(0));
    VibrationMgr::Vibrate(VibrationType::Selection);
    GameObject* orbObject = _spawningOrb.Get();
    if (!orbObject) {
        Log::Error("UnitSpawner has no SpawningOrb; the squad grows without it");
        Tween::Scale(target, 1, 0.35f).SetEase(Ease::OutBack);
        return;
    }
    Transform* orb = orbObject->transform();
    orb->SetPosition(glm::vec3(0));
    orbObject->SetActive(true);
    glm::vec3 end = target->position();
    // The callbacks run up to a second later, when the objects may be gone, so they hold Refs and
    // test them rather than keep raw pointers.
    Ref<Transform> orbRef(orb);
    Tween::MoveY(orb, 5, 0.5f).SetEase(Ease::OutCubic).OnComplete([orbRef] {
        if (Transform* t = orbRef.Get()) Tween::MoveY(t, 0, 0.5f).SetEase(Ease::InCubic);
    });
    Tween::MoveX(orb, end.x, 1).SetEase(Ease::Linear);
    Ref<Squad> squadRef(squad);
    Ref<GameObject> orbObjectRef(orbObject);
    // Only the Z tween carries the landing step; X and the two Y moves together last the same
    // second.
    Tween::MoveZ(orb, end.z, 1).SetEase(Ease::Linear).OnComplete([squadRef, orbObjectRef] {
        if (Squad* grown = squadRef.Get()) {
            Tween::Kill(grown->transform(), true);
            Tween::Scale(grown->transform(), 1, 0.35f).SetEase(Ease::OutBack);
        }
        if (GameObject* o = orbObjectRef.Get()) o->SetActive(false);
        VibrationMgr::Vibrate(VibrationType::MediumImpact);
        PlaySound(FxType::UnitFinishSpawn);
    });
}

void UnitSpawner::ForceAnimationFinish() {
    // Unsubscribes itself, so it runs once per animated purchase.
    Battlefield::BattleButtonPressedEvent.Remove(this, &UnitSpawner::ForceAnimationFinish);
    if (GameObject* orb = _spawningOrb.Get()) {
        Tween::Kill(orb->transform(), true);
        Tween::Kill(orb->transform(), false); // the fall that the completed rise has just started
        orb->SetActive(false);
    }
    // Must follow the orb's part: completing the Z tween has just started the squad's growth, and
    // this finishes it. In the other order the squad would still be growing afterwards.
    if (Squad* squad = _lastSpawnedSquad.Get()) Tween::Kill(squad->transform(), true);
}

// A purchase paid for in a process that ended before it was completed. The board is not loaded yet
// (that is the first battle load, after every other Start), so the first slot without a stored squad
// receives it in the store, and the load builds it.
void UnitSpawner::SettlePendingPurchase() {
    SaveStore* store = PlayerPrefs::Saves();
    if (!store || !store->KeyExists(PENDING_KIND_KEY)) return;
    SaveResult<UnitType> kind = store->GetEnum<UnitType>(PENDING_KIND_KEY);
    // If the price is missing, the current Cost() stands in; TimesBought was not raised for this
    // purchase, so it is still at the count the purchase was priced from.
    int32_t price = store->GetInt(PENDING_PRICE_KEY, Cost());
    References* references = References::Instance();
    ostrel::Board* board = Board.Get();
    Slot* freeSlot = nullptr;
    if (board)
        for (Slot* slot : board->Slots())
            if (!store->KeyExists(board->TypeKey(slot->Id))) {
                freeSlot = slot;
                break;
            }
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // Kind and price were read above because this deletes both.
    ClearPendingRecord(*store);
    // Completion needs a readable kind, a template for it and a free slot; if one is lacking,
    // control falls through to the refund.
    if (kind && references && references->GetSquad(*kind) && freeSlot) {
        if (TimesBought < std::numeric_limits<int32_t>::max()) ++TimesBought;
        Save();
        // Only the store is written, no Squad is created here; level 0 matches what
        // FinalizeUnitPurchase spawns.
        store->SetEnum(board->TypeKey(freeSlot->Id), *kind);
        store->SetInt(board->LevelKey(freeSlot->Id), 0);
        Log::Info("UnitSpawner: the purchase left open at the last run was completed");
        if (batch) batch->Commit();
        UnitPurchaseFinalized.Invoke();
        return;
    }
    if (!kind)
        Log::Error("UnitSpawner: " + PENDING_KIND_KEY + " unreadable (" + kind.Message() + "); refunded");
    // TimesBought is left alone on this path, so a refunded purchase does not raise the price.
    Money::AddMoney(price);
    Log::Info("UnitSpawner: the purchase left open at the last run was refunded (" + std::to_string(price) +
              ")");
}

} // namespace ostrel

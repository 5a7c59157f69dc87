#include "battle/Battlefield.h"

#include <string>

#include "army/Board.h"
#include "army/GameplaySimulation.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/BattleRules.h"
#include "battle/PriestMageUnit.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/PublisherSdk.h"
#include "platform/storage/StoreBatch.h"
#include "progression/CardsMgr.h"
#include "progression/EnemyGenerator.h"
#include "progression/FloatVariable.h"
#include "progression/LevelFailedDialog.h"
#include "progression/Money.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"
#include "shell/AudioManager.h"
#include "shell/DialogMgr.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {

std::string StoredLevelText() {
    return std::to_string(Storage::BattlefieldLevel.Value());
}

void PlaySound(FxType sound, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound, FxPlayMode::FRAME, volume, 1);
}

// The live squads and slots at this moment: the lists may change while we walk them (a squad whose
// units all die while stopping, a slot reporting a change).
template <class T> std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    // Holds raw pointers, so the copy protects against changes to the list but not against an
    // object being destroyed during the walk.
    std::vector<T*> live;
    for (const Ref<T>& entry : list)
        if (T* object = entry.Get()) live.push_back(object);
    return live;
}

} // namespace

void Battlefield::Fields(FieldVisitor& v) {
    v("PlayerBoard", PlayerBoard);
    v("MoneyEarnedThisBattle", MoneyEarnedThisBattle);
    v("MaxBattleSeconds", MaxBattleSeconds);
}

void Battlefield::Awake() {
    _enemyGenerator = GetComponent<EnemyGenerator>();
    // Both subscriptions are removed again in OnDestroy, since the events are static and can
    // outlive this object.
    References::UnitRemovedEvent.Add(this, &Battlefield::CheckForBattleEnd);
    Money::MoneyAddedEvent.Add(this, &Battlefield::OnMoneyAdded);
}

void Battlefield::Start() {
    LoadNewBattle();
    // A victory whose chest never came (the game ended within its pause) still owes its card.
    if (Storage::ChestCardOwed.Value() != 0) ShowChest();
}

void Battlefield::OnDestroy() {
    References::UnitRemovedEvent.Remove(this, &Battlefield::CheckForBattleEnd);
    Money::MoneyAddedEvent.Remove(this, &Battlefield::OnMoneyAdded);
}

void Battlefield::LoadNewBattle() {
    // A battle left without an end (a developer's reload) keeps its kill money.
    if (Money::HoldingEarnings()) Money::CommitEarnings();
    // The last battles' writes go into the store's file now (when they are many), while nothing moves.
    PlayerPrefs::Checkpoint();
    if (FloatVariable* earned = MoneyEarnedThisBattle.Get()) earned->ResetValue();
    References::ClearSquads();
    References::ClearUnits();
    std::vector<Slot*> slots = Live(References::ExistingSlots());
    for (Slot* slot : slots)
        slot->ResetView();
    for (Slot* slot : slots)
        if (slot->UnavailableToPlayer) slot->AssignSquad(nullptr, true);
    if (Board* board = PlayerBoard.Get())
        board->LoadBoard();
    else
        Log::Error("Battlefield has no PlayerBoard");
    if (EnemyGenerator* generator = _enemyGenerator.Get())
        generator->GenerateEnemies();
    else
        Log::Error("Battlefield has no EnemyGenerator on its object");
    BattlefieldLoadedEvent.Invoke();
}

void Battlefield::StartBattle() {
    // After lost writes, the army goes into the store whole while the board still holds all of it.
    if (PlayerPrefs::WritesLost()) PlayerPrefs::Batch();
    Money::HoldEarnings();
    VibrationMgr::Vibrate(VibrationType::LightImpact);
    BattleButtonPressedEvent.Invoke();
    for (Squad* squad : Live(References::AliveSquads()))
        squad->Activate();
    for (Slot* slot : Live(References::ExistingSlots()))
        slot->DeactivateView();
    BattleInProgress = true;
    _battleStartedAt = Time::timeAsDouble();
    _decidedOnTime = false;
    CheckForBattleEnd(nullptr);
    PlaySound(FxType::BattleStartHorn, 0.6f);
    BattleStartedEvent.Invoke();
    if (!GameplaySimulation::SimulationEnabled) PublisherSdk::GameStarted(StoredLevelText());
}

void Battlefield::CheckForBattleEnd(UnitController* unit) {
    (void)unit;
    // Units also leave the registry while a new battle is loading, and those removals must not end
    // anything.
    if (!BattleInProgress) return;
    // A side whose only units are healers can hurt no one: it counts as beaten, or a battle of healers
    // against units they out-heal would never end.
    bool enemyLeft = false;
    bool playerLeft = false;
    // Looks for one fighter per side; the component lookup is left for the side still unanswered.
    for (const Ref<UnitController>& entry : References::AliveUnits()) {
        UnitController* u = entry.Get();
        if (!u) continue;
        bool& left = u->PlayerSide() ? playerLeft : enemyLeft;
        // Healers are skipped without marking their side. With two healers against one archer,
        // only the archer's side is marked, so the healers' side loses.
        if (left || u->GetComponent<PriestMageUnit>()) continue;
        left = true;
        if (enemyLeft && playerLeft) break;
    }
    // The enemy is tested first, so if neither side has a fighter left the player wins.
    if (!enemyLeft)
        EndBattle(true);
    else if (!playerLeft)
        EndBattle(false);
}

void Battlefield::EndBattle(bool playerWon) {
    for (Squad* squad : Live(References::AliveSquads()))
        squad->EndFight(true);
    BattleInProgress = false;
    {
        // The battle's kill money, its result and the chest card a victory owes reach the store together
        // or not at all.
        std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
        Money::CommitEarnings();
        if (playerWon) {
            Storage::BattlefieldLevel.Increase(1);
            if (BattleRules::Get().ChestAt(Storage::BattlefieldLevel.Value()))
                Storage::ChestCardOwed.SetValue(1);
        }
    }
    if (playerWon) {
        PlaySound(FxType::VictoryCheering, 0.5f);
        StartCoroutine(DelayedShowVictoryDialog());
    } else {
        VibrationMgr::Vibrate(VibrationType::Failure);
        StartCoroutine(DelayedLoadNewBattle());
    }
    BattleEndedEvent.Invoke(playerWon);
    PublisherSdk::GameFinished(playerWon, 0, StoredLevelText());
}

void Battlefield::Update() {
    if (!BattleInProgress || !(MaxBattleSeconds > 0)) return;
    if (Time::timeAsDouble() - _battleStartedAt < MaxBattleSeconds) return;
    const float player = SideHealth(true), enemy = SideHealth(false);
    Log::Info("Battlefield: the battle reached " + std::to_string(static_cast<int>(MaxBattleSeconds)) +
              " s; health left: player " + std::to_string(player) + ", enemy " + std::to_string(enemy));
    _decidedOnTime = true;
    EndBattle(player > enemy);
}

float Battlefield::SideHealth(bool playerSide) {
    float total = 0;
    for (const Ref<UnitController>& entry : References::AliveUnits())
        if (UnitController* unit = entry.Get();
            unit && unit->PlayerSide() == playerSide && unit->UnitState != UnitState::Dead)
            total += unit->Health();
    return total;
}

// Adds up all money received since the last load, whether or not a fight is under way.
void Battlefield::OnMoneyAdded(int32_t amount) {
    if (FloatVariable* earned = MoneyEarnedThisBattle.Get()) earned->Add(static_cast<float>(amount));
}

Routine Battlefield::DelayedShowVictoryDialog() {
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    co_await WaitForSeconds{BattleRules::Get().VictoryDialogDelay};
    DialogMgr* dialogs = DialogMgr::Instance();
    if (!dialogs) {
        Log::Error("Battlefield: no DialogMgr in the scene to show the victory");
        co_return;
    }
    if (VictoryDialog* victory = dialogs->Create<VictoryDialog>()) {
        victory->Initialize(this);
        victory->RequestShow();
    }
    VibrationMgr::Vibrate(VibrationType::HeavyImpact);
    if (Storage::ChestCardOwed.Value() != 0) ShowChest();
}

void Battlefield::ShowChest() {
    // The card and the end of the debt are stored together, so the card is granted exactly once.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    CardsMgr* cards = CardsMgr::Instance();
    Squad* squad = cards ? cards->UnlockRandomSquad() : nullptr;
    if (!cards) Log::Error("Battlefield: no CardsMgr in the scene to grant the chest's card");
    Storage::ChestCardOwed.SetValue(0);
    if (batch) batch->Commit();
    DialogMgr* dialogs = DialogMgr::Instance();
    if (!dialogs) return;
    if (OpenChestDialog* chest = dialogs->Create<OpenChestDialog>()) {
        chest->Initialize(squad);
        chest->RequestShow();
    }
}

Routine Battlefield::DelayedLoadNewBattle() {
    co_await WaitForSeconds{BattleRules::Get().DefeatReloadDelay};
    // The load starts the next battle's count of earnings: the lost one's is told first.
    FloatVariable* earnedThisBattle = MoneyEarnedThisBattle.Get();
    const float earned = earnedThisBattle ? earnedThisBattle->Value() : 0;
    LoadNewBattle();
    // The defeat dialog stands over the reloaded board, whose hint it reads.
    DialogMgr* dialogs = DialogMgr::Instance();
    if (!dialogs) {
        Log::Error("Battlefield: no DialogMgr in the scene to tell the defeat");
        co_return;
    }
    if (LevelFailedDialog* failed = dialogs->Create<LevelFailedDialog>()) {
        failed->Initialize(earned);
        failed->RequestShow();
    }
}

} // namespace ostrel

/*
 * Plays the game by itself in a loop driven by events: a loaded battlefield triggers BattleLoaded,
 * which buys, merges, rearranges and normally starts the battle. OnBattleEnd then books the result
 * in newEntry, and the dialog handlers click past what comes up. PlayerJustLost and
 * _noBattleEndedYet carry the outcome of one battle over to the next load, where they help decide
 * whether StartBattle runs at once or waits for UnlockCard. Awake subscribes, and Unsubscribe ends
 * the loop, either at StopAtRound or on destruction.
 */
#include "army/GameplaySimulation.h"

#include <cstdio>
#include <system_error>

#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/UnitDragDrop.h"
#include "army/UnitSpawner.h"
#include "battle/BattleRules.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Application.h"
#include "platform/storage/StoreBatch.h"
#include "progression/LevelFailedDialog.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

namespace {
// OnDestroy leaves the static SimulationEnabled set, so this registered callback is what puts it
// back to false.
const bool kFlagRegistered =
    StaticState::Register(&kFlagRegistered, [] { GameplaySimulation::SimulationEnabled = false; });
} // namespace

void GameplaySimulation::Fields(FieldVisitor& v) {
    v.InRange("TimeScale", TimeScale, 1, 100); // 0 or less would never end a battle
    v.NonNegative("StopAtRound", StopAtRound);
    v("Battlefield", Battlefield);
    v("UnitSpawner", UnitSpawner);
    v("UnitDragDrop", UnitDragDrop);
    v("PlayerBoard", PlayerBoard);
}

void GameplaySimulation::Awake() {
    SimulationEnabled = true;
    VictoryDialog::OnDialogFullyShownEvent.Add(this, &GameplaySimulation::OnVictory);
    LevelFailedDialog::OnDialogFullyShownEvent.Add(this, &GameplaySimulation::OnDefeatShown);
    OpenChestDialog::OnDialogRequestedEvent.Add(this, &GameplaySimulation::UnlockCard);
    if (ostrel::Battlefield* battlefield = Battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Add(this, &GameplaySimulation::BattleLoaded);
        battlefield->BattleEndedEvent.Add(this, &GameplaySimulation::OnBattleEnd);
    } else {
        Log::Error("GameplaySimulation has no Battlefield");
    }
    _subscribed = true;
}

void GameplaySimulation::Start() {
    ChangeTimeScale(TimeScale);
}

void GameplaySimulation::OnDestroy() {
    Unsubscribe();
}

void GameplaySimulation::Unsubscribe() {
    // A finished run has unsubscribed already, so the later call from OnDestroy must do nothing.
    if (!_subscribed) return;
    _subscribed = false;
    VictoryDialog::OnDialogFullyShownEvent.Remove(this, &GameplaySimulation::OnVictory);
    LevelFailedDialog::OnDialogFullyShownEvent.Remove(this, &GameplaySimulation::OnDefeatShown);
    OpenChestDialog::OnDialogRequestedEvent.Remove(this, &GameplaySimulation::UnlockCard);
    if (ostrel::Battlefield* battlefield = Battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Remove(this, &GameplaySimulation::BattleLoaded);
        battlefield->BattleEndedEvent.Remove(this, &GameplaySimulation::OnBattleEnd);
    }
}

void GameplaySimulation::ChangeTimeScale(int timescale) {
    Time::SetTimeScale(static_cast<float>(timescale));
}

void GameplaySimulation::BattleLoaded() {
    const int32_t level = Storage::BattlefieldLevel.Value();
    // After a lost battle the entry is still open, so purchases for the retry add to the same
    // level.
    if (!newEntry) newEntry = Entry{level, 0, 0};
    // With StopAtRound 10, level 9 is still played and reaching level 10 writes the file. The
    // entry just opened for level 10 is not in Entries, so it gets no row.
    if (level >= StopAtRound) {
        Log::Info("Simulation End");
        Unsubscribe();
        SaveData();
        _finished = true;
        return;
    }
    // Five tries, of which only the successful ones count. Buying comes first so that new squads
    // can merge at once, and SwapUnits last so that it orders what merging has left.
    for (int i = 0; i < 5; ++i)
        if (BuyUnit()) ++newEntry->UnitsBought;
    TryMerging();
    SwapUnits();
    // A chest level reached by a win is left waiting, since UnlockCard starts that battle when the
    // chest dialog comes. After a loss, on level 0 or before any battle has ended, the battle
    // begins here.
    if (!BattleRules::Get().ChestAt(level) || level == 0 || PlayerJustLost || _noBattleEndedYet)
        StartBattle();
}

void GameplaySimulation::OnBattleEnd(bool playerWon) {
    _noBattleEndedYet = false;
    if (!newEntry) newEntry = Entry{Storage::BattlefieldLevel.Value(), 0, 0};
    // A loss keeps the entry open: two losses and then a win give one row with Attempts 2 and at
    // most 15 units bought over three loads.
    if (!playerWon) {
        PlayerJustLost = true;
        ++newEntry->Attempts;
        Log::Info("Player Lost");
        return;
    }
    Entries.push_back(*newEntry);
    newEntry.reset();
}

void GameplaySimulation::OnVictory() {
    if (VictoryDialog* dialog = FindObjectOfType<VictoryDialog>())
        dialog->ContinueClicked();
    else
        Log::Error("GameplaySimulation: no victory dialog in the scene");
}

void GameplaySimulation::OnDefeatShown() {
    // The next battle runs already: the run presses continue, which only covers the screen a moment.
    if (LevelFailedDialog* dialog = FindObjectOfType<LevelFailedDialog>())
        dialog->ContinueClicked();
    else
        Log::Error("GameplaySimulation: no defeat dialog in the scene");
}

void GameplaySimulation::UnlockCard() {
    if (OpenChestDialog* dialog = FindObjectOfType<OpenChestDialog>())
        dialog->Hide(false);
    else
        Log::Error("GameplaySimulation: no chest dialog in the scene");
    // A chest owed from before a restart comes up over a battle the first load has started already.
    ostrel::Battlefield* battlefield = Battlefield.Get();
    if (battlefield && battlefield->BattleInProgress) return;
    StartBattle();
}

void GameplaySimulation::TryMerging() {
    const std::vector<Ref<Slot>>& slots = References::ExistingSlots();
    // Both orders of every pair are visited and the squads are read afresh each time, which lets
    // merges chain. When slot 0 merges into slot 1, the upgraded squad is compared with slot 2 at
    // its new level once i reaches 1.
    for (size_t i = 0; i < slots.size(); ++i) {
        for (size_t j = 0; j < slots.size(); ++j) {
            Slot* from = slots[i].Get();
            Slot* to = slots[j].Get();
            if (!from || !to || i == j) continue;
            Squad* a = from->AssignedSquad();
            Squad* b = to->AssignedSquad();
            if (!a || !b || !a->PlayerSide() || !b->PlayerSide()) continue;
            if (a->UnitPrefab() != b->UnitPrefab() || a->Level() != b->Level() || a->Level() >= b->MaxLevel())
                continue;
            std::unique_ptr<StoreBatch> batch =
                PlayerPrefs::Batch(); // the merge is stored whole or not at all
            a->RemoveSquad(true);
            b->Upgrade();
            // The upgraded squad stays in slot j; slot i is emptied, so the remaining passes over
            // j skip it.
            from->AssignSquad(nullptr, true);
            to->AssignSquad(b, true);
            RaiseUnitMerged();
        }
    }
}

void GameplaySimulation::SwapUnits() {
    Board* board = PlayerBoard.Get();
    if (!board) {
        Log::Error("GameplaySimulation has no PlayerBoard");
        return;
    }
    Squads.clear();
    // Every squad leaves its slot and comes back in one store transaction: the stored board is never empty.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // Both links, slot to squad and squad to slot, are cut for the whole board before any slot is
    // refilled; otherwise GetFreeSlot would see old occupants.
    for (Slot* slot : board->Slots()) {
        Squad* squad = slot->AssignedSquad();
        if (!squad) continue;
        Squads.emplace_back(squad);
        slot->AssignSquad(nullptr, true);
        squad->AssignSlot(nullptr);
    }
    // Appending keeps slot order within each group. Slots holding infantry, guard, guard come back
    // as the second squad, the third and then the first.
    std::vector<Squad*> guards, infantry, others;
    for (const Ref<Squad>& entry : Squads) {
        Squad* squad = entry.Get();
        if (!squad) continue;
        UnitType kind = squad->UnitPrefab()->UnitType;
        (kind == UnitType::Guard ? guards : kind == UnitType::Infantry ? infantry : others).push_back(squad);
    }
    for (const std::vector<Squad*>* group : {&guards, &infantry, &others})
        for (Squad* squad : *group)
            MoveUnitsToEmptySlot(squad, board->GetFreeSlot());
}

void GameplaySimulation::MoveUnitsToEmptySlot(Squad* squad, Slot* newSlot) {
    if (!squad || !newSlot) {
        Log::Error("GameplaySimulation: no free slot for a squad");
        return;
    }
    squad->AssignSlot(newSlot);
    newSlot->AssignSquad(squad, true);
    squad->gameObject()->transform()->SetPosition(newSlot->gameObject()->transform()->position());
}

void GameplaySimulation::StartBattle() {
    // Cleared on each start, so a loss affects only the load that follows it.
    PlayerJustLost = false;
    if (ostrel::Battlefield* battlefield = Battlefield.Get()) battlefield->StartBattle();
}

std::string GameplaySimulation::CsvPath() {
    return Application::persistentDataPath().string() + "/" + CSV_FILE_NAME;
}

std::string GameplaySimulation::CsvText(const std::vector<Entry>& entries) {
    std::string text = "Level;Attempts;UnitsBought\n";
    // Level 3 with two losses and 15 purchases becomes "3;2;15".
    for (const Entry& e : entries)
        text += std::to_string(e.Level) + ";" + std::to_string(e.Attempts) + ";" +
                std::to_string(e.UnitsBought) + "\n";
    return text;
}

void GameplaySimulation::SaveData() {
    Log::Info("Saving starts");
    std::string path = CsvPath();
    std::string text = CsvText(Entries);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // The close stands first in the condition so that it runs even after a short write; it
        // also flushes the buffer, so a late write error shows up here.
        written = std::fclose(file) == 0 && written;
        if (!written) Log::Error("GameplaySimulation: cannot write " + path);
    } else {
        Log::Error("GameplaySimulation: cannot open " + path);
    }
    Log::Info("Saved To " + path);
}

bool GameplaySimulation::BuyUnit() {
    ostrel::UnitSpawner* spawner = UnitSpawner.Get();
    return spawner && spawner->OnBuyUnitClicked(true);
}

void GameplaySimulation::RaiseUnitMerged() {
    if (ostrel::UnitDragDrop* dragDrop = UnitDragDrop.Get()) dragDrop->UnitMergedEvent.Invoke();
}

} // namespace ostrel

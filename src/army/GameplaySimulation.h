#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ostrel {

class Battlefield;
class Board;
class Slot;
class Squad;
class UnitDragDrop;
class UnitSpawner;

/// The self-playing balancing run. Its mere presence in the scene switches the game to self-play: every
/// load it buys five units without dialogs, merges every pair it can, puts guards in front, then infantry,
/// then the rest, and starts the battle (on an even level reached by a victory, when the chest dialog comes
/// up); it clicks through the victory, defeat and chest dialogs and counts per level the lost battles and the
/// purchases. When the stored level reaches StopAtRound it writes "SimulationData.csv" in the data folder
/// and goes passive.
///
/// The run changes the engine's time scale only, never the tween library's own: tween-driven flights
/// (arrows, bombs, the purchase orb) keep their proportion to unit movement, so the run measures the game a
/// player plays. A headless runner keeps its fixed 1/60 s step whatever the scale; the scale only speeds a
/// windowed run.
class GameplaySimulation : public Component {
public:
    /// One level of the run.
    struct Entry {
        int32_t Level = 0;       ///< the stored level when the entry was opened
        int32_t Attempts = 0;    ///< battles lost on this level (0 when the first battle was won)
        int32_t UnitsBought = 0; ///< successful purchases on this level, over all its battles
    };

    /// The file written at the end of the run, in the application data folder.
    static constexpr const char* CSV_FILE_NAME = "SimulationData.csv";

    /// True once a simulation component has been created; the battle start then sends no game-started
    /// event to the publisher.
    static inline bool SimulationEnabled = false;

    /// Speed factor of the run (the engine's time scale).
    int32_t TimeScale = 1;
    /// The stored level at which the run stops.
    int32_t StopAtRound = 0;
    /// The battle cycle.
    Ref<ostrel::Battlefield> Battlefield;
    /// The unit purchase; without one the turn buys nothing.
    Ref<ostrel::UnitSpawner> UnitSpawner;
    /// The drag and merge component, whose merge event the run raises for its own merges.
    Ref<ostrel::UnitDragDrop> UnitDragDrop;
    /// The player's board.
    Ref<Board> PlayerBoard;
    /// Completed levels, in order.
    std::vector<Entry> Entries;
    /// The level in progress.
    std::optional<Entry> newEntry;
    /// Working list of SwapUnits.
    std::vector<Ref<Squad>> Squads;

    /// Editor fields "TimeScale", "StopAtRound", "Battlefield", "UnitSpawner", "UnitDragDrop", "PlayerBoard".
    void Fields(FieldVisitor& v) override;
    /// Sets SimulationEnabled and subscribes to the dialogs and the battle cycle.
    void Awake() override;
    /// ChangeTimeScale(TimeScale).
    void Start() override;
    /// Drops the subscriptions still held.
    void OnDestroy() override;

    /// Sets the engine's time scale (the tween library's own scale stays 1, see the class comment).
    void ChangeTimeScale(int timescale);
    /// The turn, after every load of a battle.
    void BattleLoaded();
    /// Counts a lost battle, or closes the level's entry on a victory.
    void OnBattleEnd(bool playerWon);
    /// Continues from the victory dialog to the next battle.
    void OnVictory();
    /// Continues from the defeat dialog (the lost level is loaded and its battle started already).
    void OnDefeatShown();
    /// Closes the chest dialog unopened and starts the battle.
    void UnlockCard();
    /// Merges every pair of player squads of one template and level below its maximum, chaining merges.
    void TryMerging();
    /// Refills the player's board from slot 0: guards, then infantry, then the rest, each in slot order.
    void SwapUnits();
    /// Puts `squad` on `newSlot`, stored, at the slot's position.
    void MoveUnitsToEmptySlot(Squad* squad, Slot* newSlot);
    /// Starts the battle.
    void StartBattle();
    /// Writes the CSV file.
    void SaveData();

    /// True once the run has reached StopAtRound and written its file.
    bool Finished() const { return _finished; }
    /// Full path of the CSV file.
    static std::string CsvPath();
    /// The text of the CSV file for `entries`.
    static std::string CsvText(const std::vector<Entry>& entries);

private:
    bool BuyUnit();
    void RaiseUnitMerged();
    void Unsubscribe();

    bool PlayerJustLost = false;
    // No battle has ended in this process yet: the first load (a restart on a stored even level
    // included) has no chest coming to start its battle.
    bool _noBattleEndedYet = true;
    bool _subscribed = false;
    bool _finished = false;
};

} // namespace ostrel

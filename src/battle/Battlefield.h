#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

class Board;
class EnemyGenerator;
class FloatVariable;
class UnitController;

/// One battle from its load to the next load: empties the field and builds both armies, starts the
/// fight at the battle button, ends it when one side has no unit left (the enemy side is tested first,
/// so an empty field is a victory), raises the stored level on a victory and shows the victory dialog
/// (and on even levels the chest dialog behind it), or reloads the same level 1.5 s after a defeat and
/// shows the defeat dialog over it.
/// An even level's victory stores the card it owes with the raised level; the chest grants it 1.2 s
/// later, or the next start does when the game ended in between.
///
/// A battle always ends: one still going after MaxBattleSeconds of game time (healers out-healing the
/// only damage left, a unit that can never reach its target) goes to the side with more total health
/// left, the enemy's on a tie.
///
/// The first load runs in Start, after every other component's Start in the scene's first frame
/// (FIRST_LOAD_ORDER), so a step that tops the balance up before the first battle always counts into
/// that battle's earnings.
class Battlefield : public Component {
public:
    /// Start order of the first load: after every other component of the scene.
    static constexpr int FIRST_LOAD_ORDER = 10000;
    /// One battle cycle per object: a second would load every battle twice.
    static constexpr bool ONE_PER_OBJECT = true;

    /// Raised at the end of every load.
    Event<> BattlefieldLoadedEvent;
    /// Raised first when a battle starts.
    static inline StaticEvent<> BattleButtonPressedEvent;
    /// Raised when the battle has started.
    Event<> BattleStartedEvent;
    /// Raised when the battle has ended, with true for a victory.
    Event<bool> BattleEndedEvent;
    /// The player's board, loaded from the save store at each load.
    Ref<Board> PlayerBoard;
    /// Money added since the last load.
    Ref<FloatVariable> MoneyEarnedThisBattle;
    /// True from the start of a battle until its end.
    bool BattleInProgress = false;
    /// Game time after which a battle is decided by the health left on each side (0: never).
    float MaxBattleSeconds = 180.0f;

    /// Editor fields "PlayerBoard", "MoneyEarnedThisBattle" and "MaxBattleSeconds".
    void Fields(FieldVisitor& v) override;
    /// Finds the enemy generator on the same object and listens to unit removals and money additions.
    void Awake() override;
    /// The first load.
    void Start() override;
    /// Stops listening to unit removals and money additions.
    void OnDestroy() override;
    /// FIRST_LOAD_ORDER, for the first load.
    int ExecutionOrder() const override { return FIRST_LOAD_ORDER; }

    /// Empties the field and builds a new battle for the stored level.
    void LoadNewBattle();
    /// Starts the battle (the battle button).
    void StartBattle();
    /// The end test: during a battle, ends it when one side has no unit in the registry but healers.
    void CheckForBattleEnd(UnitController* unit);
    /// Ends the battle.
    void EndBattle(bool playerWon);
    /// Counts every money addition into MoneyEarnedThisBattle.
    void OnMoneyAdded(int32_t amount);
    /// Ends a battle that has reached MaxBattleSeconds.
    void Update() override;
    /// True when the last battle that ended was decided at MaxBattleSeconds.
    bool LastBattleDecidedOnTime() const { return _decidedOnTime; }
    /// The total health of one side's living units.
    static float SideHealth(bool playerSide);

private:
    Routine DelayedShowVictoryDialog();
    /// Grants the card an even level's victory owes and shows it in the chest dialog.
    void ShowChest();
    Routine DelayedLoadNewBattle();

    Ref<EnemyGenerator> _enemyGenerator;
    double _battleStartedAt = 0;
    bool _decidedOnTime = false;
};

} // namespace ostrel

#pragma once
#include <cstdint>
#include <vector>

#include "battle/IDamagable.h"
#include "battle/StatVariable.h"
#include "battle/UnitData.h"
#include "battle/UnitState.h"
#include "battle/UnitType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "shell/FollowingPoolable.h"
#include "shell/ManualPoolable.h"

namespace ostrel {

class Animator;
class NavMeshAgent;
class Squad;
class UnitBehavior;

/// One soldier on the field: its health and state, its burns and freezes, its death with the kill
/// money, and its place in the registry (from Initialize to its destruction). What it does in a
/// fight is the behaviour component on the same unit, which Activate starts.
class UnitController : public Component, public IDamagable {
public:
    /// Share of a state's length over which the unit's animator cross-fades into it.
    static constexpr float CROSS_FADE = 0.1f;

    /// Raised after every change of health.
    Event<> HealthChangedEvent;
    /// The unit's kind.
    ostrel::UnitType UnitType = ostrel::UnitType::Infantry;
    /// Display data and kill money of the kind.
    Ref<ostrel::UnitData> UnitData;
    /// Every statistic of the unit, for display.
    std::vector<Ref<StatVariable>> Stats;
    /// Whether the kind fights in melee.
    bool IsMelee = true;
    /// What the unit is doing; Idle when created.
    ostrel::UnitState UnitState = ostrel::UnitState::Idle;
    /// Maximum health by level.
    Ref<StatVariable> MaxHealth;
    /// Movement speed by level (applied when a freeze ends).
    Ref<StatVariable> MovementSpeed;
    /// The kind's strength: what the enemy generation charges for it.
    int32_t Power = 1;

    /// Editor fields of the same names, from UnitType to Power.
    void Fields(FieldVisitor& v) override;

    /// Finds the agent, the animator and the behaviour on the unit, turns the agent's own rotation off
    /// (the behaviours turn the unit), disables the agent and settles in the Idle state.
    void Awake() override;
    /// Gives the ice and flame effects back to the pool, then leaves the registry (raising
    /// UnitRemovedEvent and UnitsChangedEvent).
    void OnDestroy() override;

    /// Current health; may be negative just before death.
    float Health() const { return _health; }
    /// Stores the health unchanged (no clamping) and raises HealthChangedEvent.
    void SetHealth(float value);
    /// The squad that created the unit, or null.
    ostrel::Squad* Squad() const;
    /// True for the player's units; copied from the squad at initialisation.
    bool PlayerSide() const override { return _playerSide; }
    /// The side the battle's searches and contacts compare: the squad's flag (which the unit copied at
    /// initialisation), else the unit's own copy when it has no squad.
    bool SquadSide() const;
    /// Squared distance to `other` in three dimensions, as the searches and the attack ranges compare it.
    float SquaredDistanceTo(const UnitController& other) const;
    /// Cross-fades the unit's animator into `state` (layer 0) over CROSS_FADE, from `normalizedStart`
    /// of the state; nothing without an animator.
    void CrossFade(const char* state, float normalizedStart = 0);
    /// The card level of the kind for a player unit, 0 for an enemy unit: every statistic is read here.
    int Level() const;
    /// MaxHealth at the unit's level.
    float MaxHealthValue() const;

    /// Takes over the squad's side, sets full health and joins the registry.
    void Initialize(ostrel::Squad* squad);
    /// Starts the behaviour; a dead unit only logs "Trying to activate dead unit!".
    void Activate();
    /// Stops and celebrates (or idles); nothing for a dead unit.
    void StopFight(bool celebrate);
    /// Takes `amount` off the health and dies at 0 or below; nothing for a dead unit.
    void ReceiveDamage(float amount) override;
    /// Starts one more burn of `duration` seconds, `damage` per second; burns stack under one flame
    /// ("FireFlame", following the unit), each ticking ceil(duration) times, the first a second from now.
    void SetOnFire(float damage, float duration) override;
    /// Freezes for `duration` seconds from now, replacing a running freeze: the animator stops (and with
    /// it the strikes and shots) and the agent stands; one ice block ("FrozenObject") stays until the end.
    void Freeze(float duration) override;
    /// Adds health up to the maximum; nothing for a dead unit.
    void Heal(float amount);
    /// Dead at once: tells the squad and goes at the end of the frame; a player unit leaves a puff
    /// ("GenericDeath"), an enemy a coin ("CoinAnimation") and pays its kill money.
    void Die();

    /// Number of burns running.
    int BurningCount() const { return burningCount; }
    /// True while a freeze runs.
    bool IsFrozen() const { return static_cast<bool>(_freezeRoutine); }
    /// The flame shown while a burn runs, or null.
    FollowingPoolable* BurningEffect() const { return _burningPS.Get(); }
    /// The ice block shown while frozen, or null.
    ManualPoolable* FreezeEffect() const { return _freezePoolable.Get(); }

private:
    Routine Burn(float damage, float duration);
    Routine FreezeTime(float time);

    float _health = 0;
    Ref<ostrel::Squad> _squad;
    Ref<NavMeshAgent> _agent;
    Ref<Animator> _animator;
    Ref<UnitBehavior> _behavior;
    bool _playerSide = false;
    int burningCount = 0;
    Ref<FollowingPoolable> _burningPS;
    RoutineHandle _freezeRoutine;
    Ref<ManualPoolable> _freezePoolable;
};

} // namespace ostrel

/*
 * Runs a unit's life from Initialize through the fight to Die and OnDestroy. Initialize fixes
 * side, health and registry entry, Activate hands control to the behaviour component, and damage,
 * burns and heals meet in SetHealth, which tells the listeners. UnitState gates the flow: once it
 * is Dead, activation, damage, healing and stopping are turned away. Burns and freezes run as
 * coroutines: burns are counted so that they can overlap, while a freeze is held in one handle so
 * that a new one replaces it.
 */
#include "battle/UnitController.h"

#include "army/Squad.h"
#include "battle/BattleEffects.h"
#include "battle/References.h"
#include "battle/UnitBehavior.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "presentation/CoinAnimation.h"
#include "progression/CardsMgr.h"
#include "progression/Money.h"
#include "shell/FollowingPoolable.h"
#include "shell/ManualPoolable.h"

namespace ostrel {

void UnitController::Fields(FieldVisitor& v) {
    v("UnitType", UnitType);
    v("UnitData", UnitData);
    v("Stats", Stats);
    v("IsMelee", IsMelee);
    v("UnitState", UnitState);
    v("MaxHealth", MaxHealth);
    v("MovementSpeed", MovementSpeed);
    v("Power", Power);
}

void UnitController::Awake() {
    _animator = GetComponent<Animator>();
    _behavior = GetComponent<UnitBehavior>();
    _agent = GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = _agent.Get()) {
        agent->SetUpdateRotation(false);
        agent->SetEnabled(false);
    }
    UnitState = ostrel::UnitState::Idle;
}

void UnitController::OnDestroy() {
    if (ManualPoolable* ice = _freezePoolable.Get()) ice->Despawn();
    if (FollowingPoolable* flame = _burningPS.Get()) flame->Despawn();
    _freezePoolable = nullptr;
    _burningPS = nullptr;
    // Comes last, so listeners of the two events find the effects already handed back.
    References::RemoveDeadUnit(this);
}

void UnitController::SetHealth(float value) {
    _health = value;
    HealthChangedEvent.Invoke();
}

Squad* UnitController::Squad() const {
    return _squad.Get();
}

int UnitController::Level() const {
    // Enemies read the first entry of a statistic; they are answered before the lookup and so need
    // no CardsMgr.
    if (!_playerSide) return 0;
    CardsMgr* cards = CardsMgr::Instance();
    if (!cards) {
        Log::Error("UnitController.Level: no CardsMgr in the scene");
        return 0;
    }
    return cards->GetLevel(UnitType);
}

float UnitController::MaxHealthValue() const {
    if (!MaxHealth) {
        Log::Error("UnitController " + GetName() + " has no MaxHealth");
        return 0;
    }
    return MaxHealth->GetValue(Level());
}

void UnitController::Initialize(ostrel::Squad* squad) {
    _squad = squad;
    // Must come before MaxHealthValue, which reads the level by way of _playerSide; with the flag
    // still false a player unit would get its level 0 health.
    _playerSide = squad ? squad->PlayerSide() : false;
    SetHealth(MaxHealthValue());
    // Joins the registry last, so listeners of UnitsChangedEvent see side and health already set.
    References::AddAliveUnit(this);
}

void UnitController::Activate() {
    if (UnitState == ostrel::UnitState::Dead) {
        Log::Warning("Trying to activate dead unit!");
        return;
    }
    // Awake left the agent off; it is switched on before the behaviour starts, so that the
    // behaviour finds it enabled from its first step.
    if (NavMeshAgent* agent = _agent.Get()) agent->SetEnabled(true);
    if (UnitBehavior* behavior = _behavior.Get()) behavior->Activate();
}

void UnitController::StopFight(bool celebrate) {
    if (UnitState == ostrel::UnitState::Dead) return;
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
    UnitState = celebrate ? ostrel::UnitState::Celebrating : ostrel::UnitState::Idle;
    CrossFade(celebrate ? "Victory" : "Idle");
}

void UnitController::ReceiveDamage(float amount) {
    if (UnitState == ostrel::UnitState::Dead) return;
    // The event goes out before death is decided: 10 health less 25 damage shows listeners -15,
    // then Die runs.
    SetHealth(_health - amount);
    if (_health <= 0) Die();
}

void UnitController::SetOnFire(float damage, float duration) {
    if (burningCount == 0) {
        GameObject* flame = BattleEffects::Spawn("FireFlame", transform()->position());
        _burningPS = flame ? flame->GetComponent<FollowingPoolable>() : nullptr;
        if (FollowingPoolable* following = _burningPS.Get()) {
            following->Target = transform();
            if (ParticleSystem* effect = flame->GetComponent<ParticleSystem>()) effect->Play(true);
        } else if (flame) {
            Log::Error("Pool entry FireFlame is not a FollowingPoolable");
            BattleEffects::Despawn(flame);
        }
    }
    ++burningCount;
    StartCoroutine(Burn(damage, duration));
}

Routine UnitController::Burn(float damage, float duration) {
    float timer = 0;
    // A duration of 2.5 passes this test at 0, 1 and 2 and stops at 3, so 4 damage per second
    // deals 12 in all.
    while (timer < duration) {
        co_await WaitForSeconds{1};
        timer += 1;
        ReceiveDamage(damage);
    }
    --burningCount;
    if (burningCount == 0) {
        if (FollowingPoolable* flame = _burningPS.Get()) flame->Despawn();
        _burningPS = nullptr;
    }
}

void UnitController::Freeze(float duration) {
    if (!_freezePoolable) {
        // The ice stands where the unit was hit and does not follow it.
        glm::vec3 yaw(0, static_cast<float>(Random::Range(0, 180)), 0);
        GameObject* ice = BattleEffects::Spawn("FrozenObject", transform()->position(), yaw);
        _freezePoolable = ice ? ice->GetComponent<ManualPoolable>() : nullptr;
        if (ice && !_freezePoolable) {
            Log::Error("Pool entry FrozenObject is not a ManualPoolable");
            BattleEffects::Despawn(ice);
        }
    }
    // Stopping the old routine skips its ending, so animator and speed are not restored early and
    // the ice already standing serves the new freeze. A 3 second freeze renewed after 2 seconds
    // for another 3 ends at 5.
    if (_freezeRoutine) {
        StopCoroutine(_freezeRoutine);
        _freezeRoutine = {};
    }
    _freezeRoutine = StartCoroutine(FreezeTime(duration));
}

Routine UnitController::FreezeTime(float time) {
    if (Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (NavMeshAgent* agent = _agent.Get()) agent->SetSpeed(0);
    co_await WaitForSeconds{time};
    // Cleared as soon as the wait is over, so IsFrozen turns false and a later Freeze does not try
    // to stop this routine.
    _freezeRoutine = {};
    if (ManualPoolable* ice = _freezePoolable.Get()) ice->Despawn();
    _freezePoolable = nullptr;
    if (Animator* animator = _animator.Get()) animator->SetEnabled(true);
    NavMeshAgent* agent = _agent.Get();
    if (agent && MovementSpeed) agent->SetSpeed(MovementSpeed->GetValue(Level()));
}

void UnitController::Heal(float amount) {
    if (UnitState == ostrel::UnitState::Dead) return;
    // Health may pass the maximum for a moment: 90 plus 30 with a maximum of 100 raises the event
    // at 120, then again at 100.
    SetHealth(_health + amount);
    float max = MaxHealthValue();
    if (_health >= max) SetHealth(max);
}

void UnitController::Die() {
    // Set first, so that a call coming back while the squad is told, such as StopFight or
    // ReceiveDamage, finds the unit dead and returns.
    UnitState = ostrel::UnitState::Dead;
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
    CrossFade("Death");
    if (ostrel::Squad* squad = _squad.Get()) squad->OnUnitDied(this);
    Destroy(gameObject());
    // The object goes at the end of the frame, so its transform can still be read after Destroy.
    const glm::vec3 position = transform()->position();
    if (_playerSide) {
        BattleEffects::Spawn("GenericDeath", position + glm::vec3(0, 1, 0));
    } else {
        // A coin that cannot be shown must not cost the player the money.
        const int killMoney = UnitData ? UnitData->KillMoney : 0;
        const glm::vec3 coinAt = position + glm::vec3(0, 2, 0);
        if (GameObject* coin = BattleEffects::Spawn("CoinAnimation", coinAt))
            if (CoinAnimation* animation = coin->GetComponent<CoinAnimation>())
                animation->Initialize(coinAt, killMoney);
        if (!UnitData) {
            Log::Error("UnitController " + GetName() + " has no UnitData: no kill money paid");
            return;
        }
        Money::AddMoney(UnitData->KillMoney);
    }
}

bool UnitController::SquadSide() const {
    ostrel::Squad* squad = Squad();
    return squad ? squad->PlayerSide() : PlayerSide();
}

float UnitController::SquaredDistanceTo(const UnitController& other) const {
    glm::vec3 d = other.transform()->position() - transform()->position();
    // Left squared to spare a root, since the order of distances stays the same. Offsets of 3, 0
    // and 4 give 25, not 5, so a range must be squared before it is compared.
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

void UnitController::CrossFade(const char* state, float normalizedStart) {
    if (Animator* animator = _animator.Get()) animator->CrossFade(state, CROSS_FADE, 0, normalizedStart);
}

} // namespace ostrel

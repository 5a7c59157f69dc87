#include "battle/UnitController.h"

#include "army/Squad.h"
#include "battle/References.h"
#include "battle/UnitBehavior.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "progression/CardsMgr.h"
#include "progression/Money.h"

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

void UnitController::OnDestroy() { References::RemoveDeadUnit(this); }

void UnitController::SetHealth(float value) {
    _health = value;
    HealthChangedEvent.Invoke();
}

Squad* UnitController::Squad() const { return _squad.Get(); }

int UnitController::Level() const {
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
    _playerSide = squad ? squad->PlayerSide() : false;
    SetHealth(MaxHealthValue());
    References::AddAliveUnit(this);
}

void UnitController::Activate() {
    if (UnitState == ostrel::UnitState::Dead) {
        Log::Warning("Trying to activate dead unit!");
        return;
    }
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
    SetHealth(_health - amount);
    if (_health <= 0) Die();
}

void UnitController::SetOnFire(float damage, float duration) {
    ++burningCount;
    StartCoroutine(Burn(damage, duration));
}

Routine UnitController::Burn(float damage, float duration) {
    float timer = 0;
    while (timer < duration) {
        co_await WaitForSeconds{1};
        timer += 1;
        ReceiveDamage(damage);
    }
    --burningCount;
}

void UnitController::Freeze(float duration) {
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
    _freezeRoutine = {};
    if (Animator* animator = _animator.Get()) animator->SetEnabled(true);
    NavMeshAgent* agent = _agent.Get();
    if (agent && MovementSpeed) agent->SetSpeed(MovementSpeed->GetValue(Level()));
}

void UnitController::Heal(float amount) {
    if (UnitState == ostrel::UnitState::Dead) return;
    SetHealth(_health + amount);
    float max = MaxHealthValue();
    if (_health >= max) SetHealth(max);
}

void UnitController::Die() {
    UnitState = ostrel::UnitState::Dead;
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
    CrossFade("Death");
    if (ostrel::Squad* squad = _squad.Get()) squad->OnUnitDied(this);
    Destroy(gameObject());
    if (!_playerSide) {
        if (!UnitData) {
            Log::Error("UnitController " + GetName() + " has no UnitData: no kill money paid");
            return;
        }
        Money::AddMoney(UnitData->KillMoney);
    }
}

void UnitController::CrossFade(const char* state) {
    if (Animator* animator = _animator.Get()) animator->CrossFade(state, 0.1f, 0, 0);
}


} // namespace ostrel

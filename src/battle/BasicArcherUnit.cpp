/*
 * Gives an archer its attack: StartAttacking halts the unit and starts the animation, and four
 * Anim methods each launch one sort of projectile. They share one path: ShotTarget checks that
 * there is someone to shoot, MakeProjectile creates the copy, and the method then fills in aim,
 * damage and owner before playing the sound. Arrow and fire bolt are told the shooter's side,
 * while bomb and frost missile receive its controller.
 */
#include "battle/BasicArcherUnit.h"

#include "battle/BattleAudioSystem.h"
#include "battle/BombProjectile.h"
#include "battle/FireProjectile.h"
#include "battle/FrostMissile.h"
#include "battle/Projectile.h"
#include "battle/UnitController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"

namespace ostrel {

void BasicArcherUnit::Fields(FieldVisitor& v) {
    v("Damage", Damage);
    FightingBehavior::Fields(v);
    v("Projectile", Projectile);
    v("BombProjectile", BombProjectile);
    v("FireProjectile", FireProjectile);
    v("FrostMissile", FrostMissile);
    v("ProjectileSpawnPos", ProjectileSpawnPos);
}

float BasicArcherUnit::DamageValue() const {
    // A missing Damage does not stop the shot; the projectile goes out with damage 0.
    if (!Damage) {
        Log::Error("BasicArcherUnit on " + GetName() + " has no Damage");
        return 0;
    }
    return Damage->GetValue(_controller ? _controller->Level() : 0);
}

void BasicArcherUnit::StartAttacking() {
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
    // Needs _controller to be set, as it is used here without a test.
    _controller->UnitState = UnitState::Attacking;
    // The random start point keeps archers that begin together from moving in step.
    _controller->CrossFade("Attack", Random::Range(0.0f, MAX_ATTACK_START));
}

// A non-null result also proves that _controller is set, which the Anim methods rely on when they
// use it unchecked.
UnitController* BasicArcherUnit::ShotTarget() const {
    UnitController* target = _target.Get();
    if (!_controller || !target || target->UnitState == UnitState::Dead) return nullptr;
    return target;
}

GameObject* BasicArcherUnit::MakeProjectile(const Component* projectileTemplate, const char* what) const {
    if (!projectileTemplate) {
        Log::Error("BasicArcherUnit on " + GetName() + " has no " + what + " template");
        return nullptr;
    }
    const Transform* spawn = ProjectileSpawnPos.Get();
    if (!spawn)
        Log::Error("BasicArcherUnit on " + GetName() + " has no ProjectileSpawnPos; shooting from its feet");
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    glm::vec3 at = spawn ? spawn->position() : transform()->position();
    // Projectiles are made and destroyed, never pooled.
    return Instantiate(projectileTemplate->gameObject(), at, glm::quat(1, 0, 0, 0));
}

void BasicArcherUnit::AnimSpawnProjectile() {
    UnitController* target = ShotTarget();
    if (!target) return;
    GameObject* copy = MakeProjectile(Projectile.Get(), "Projectile");
    // The qualified name is needed because the member Projectile hides the type of the same name;
    // the other three methods do likewise.
    auto* arrow = copy ? copy->GetComponent<ostrel::Projectile>() : nullptr;
    if (!arrow) return;
    // Passes the position the target has now; nothing here updates it if the target walks on.
    arrow->SetTargetPos(target->transform()->position());
    arrow->PlayerSide = _controller->PlayerSide();
    arrow->Damage = DamageValue();
    BattleAudioSystem::TryPlaying(_controller->UnitData.Get());
}

void BasicArcherUnit::AnimSpawnBombProjectile() {
    UnitController* target = ShotTarget();
    if (!target) return;
    GameObject* copy = MakeProjectile(BombProjectile.Get(), "BombProjectile");
    auto* bomb = copy ? copy->GetComponent<ostrel::BombProjectile>() : nullptr;
    // Returning here also skips the sound, so a shot that could not be set up stays silent.
    if (!bomb) return;
    bomb->SetTargetPos(target->transform()->position());
    bomb->Damage = DamageValue();
    bomb->SetController(_controller.Get());
    BattleAudioSystem::TryPlaying(_controller->UnitData.Get());
}

void BasicArcherUnit::AnimFireProjectile() {
    UnitController* target = ShotTarget();
    if (!target) return;
    GameObject* copy = MakeProjectile(FireProjectile.Get(), "FireProjectile");
    auto* bolt = copy ? copy->GetComponent<ostrel::FireProjectile>() : nullptr;
    if (!bolt) return;
    bolt->SetTargetPos(target->transform()->position());
    bolt->PlayerSide = _controller->PlayerSide();
    bolt->Damage = DamageValue();
    BattleAudioSystem::TryPlaying(_controller->UnitData.Get());
}

void BasicArcherUnit::AnimFrostProjectile() {
    UnitController* target = ShotTarget();
    if (!target) return;
    GameObject* copy = MakeProjectile(FrostMissile.Get(), "FrostMissile");
    auto* missile = copy ? copy->GetComponent<ostrel::FrostMissile>() : nullptr;
    if (!missile) return;
    missile->SetTargetPos(target->transform()->position());
    // Receives the shooter's controller rather than a PlayerSide flag, as the bomb does.
    missile->SetController(_controller.Get());
    missile->Damage = DamageValue();
    BattleAudioSystem::TryPlaying(_controller->UnitData.Get());
}

} // namespace ostrel

/*
 * Drives a unit's fight as a small state machine over UnitState, switching between Moving and
 * Attacking by the squared distance to the target. Nothing runs until Activate picks the first
 * target. After that, Update turns the unit each frame and passes through a throttle to
 * DecisionStep, which replaces a lost target, refreshes the agent's destination and changes state.
 * Trigger contacts may swap the target between steps, and the next step acts on the new one.
 */
#include "battle/FightingBehavior.h"

#include <cstring>

#include "army/Squad.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "platform/core/Math3D.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace ostrel {

namespace {
// Compares bytes, so 0.0 and -0.0 count as different; such a mismatch only costs one more turn
// calculation.
template <class V> bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
} // namespace

void FightingBehavior::Fields(FieldVisitor& v) {
    v.InRange("Range", Range, 0, 1e4); // squared metres: 100 m at most
}

void FightingBehavior::Awake() {
    _controller = GetComponent<UnitController>();
    _agent = GetComponent<NavMeshAgent>();
}

void FightingBehavior::Activate() {
    _activated = true;
    ChangeTarget(SearchTarget());
    if (_target) StartMoving();
}

void FightingBehavior::ChangeTarget(UnitController* newTarget) {
    _target = newTarget;
}

UnitController* FightingBehavior::SearchTarget() const {
    return References::GetClosestEnemyUnit(_controller.Get());
}

void FightingBehavior::Update() {
    if (!_activated || !_controller) return;
    FaceTarget();
    const double now = Time::timeAsDouble();
    // After a step at 10.0 s, the next one runs in the first frame at or past 10.5 s.
    if (now < _targetCheckTimer + UpdateThrottle) return;
    _targetCheckTimer = now;
    DecisionStep();
}

void FightingBehavior::DecisionStep() {
    if (!_target) {
        ChangeTarget(SearchTarget());
        if (!_target) return;
    }
    UnitController& self = *_controller;
    if (self.UnitState == UnitState::Moving) {
        // The target moves too, so the path is aimed again at each step while walking.
        if (NavMeshAgent* agent = _agent.Get()) agent->SetDestination(_target->transform()->position());
        // Range is compared with a squared distance: with Range 4, a target 1.9 m away (3.61) is
        // attacked and one 2.1 m away (4.41) is walked to.
        if (SquaredDistanceToTarget() < Range && self.UnitState != UnitState::Dead) StartAttacking();
    }
    if (self.UnitState == UnitState::Attacking) {
        if (SquaredDistanceToTarget() > Range && self.UnitState != UnitState::Dead) StartMoving();
    }
}

void FightingBehavior::FaceTarget() {
    UnitController* target = _target.Get();
    if (!target) return;
    glm::vec3 direction = target->transform()->position() - transform()->position();
    // Height is dropped so that the unit turns only about the vertical axis and does not tilt
    // towards a higher or lower target.
    direction.y = 0;
    // A target straight above or below leaves no direction to look in, so the present rotation
    // stays.
    if (direction == glm::vec3(0)) return;
    Transform* self = transform();
    const Transform* parent = self->parent();
    const glm::quat parentRotation = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
    // The local rotation is compared as well, so a turn made by anything else is noticed and
    // corrected.
    if (_facing.valid && SameBits(_facing.direction, direction) &&
        SameBits(_facing.parentRotation, parentRotation) &&
        SameBits(_facing.localRotation, self->localRotation()))
        return;
    // No turning speed: the unit looks at its target at once, and the agent never turns it.
    self->SetRotation(LookRotation(direction, glm::vec3(0, 1, 0)));
    _facing = {direction, parentRotation, self->localRotation(), true};
}

void FightingBehavior::OnTriggerEnter(Collider& other) {
    UnitController* self = _controller.Get();
    if (!self || self->UnitState == UnitState::Attacking || self->UnitState == UnitState::Dead) return;
    UnitController* unit = other.gameObject()->GetComponent<UnitController>();
    // Only the target changes here; a walking unit heads for it from the next decision step, up to
    // about 0.5 s later.
    if (unit && AcceptsContact(*unit)) ChangeTarget(unit);
}

bool FightingBehavior::AcceptsContact(const UnitController& other) const {
    return other.UnitState != UnitState::Dead && other.SquadSide() != _controller->SquadSide();
}

void FightingBehavior::StartMoving() {
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(false);
    _controller->UnitState = UnitState::Moving;
    _controller->CrossFade("Run");
    // Sets the destination at once instead of leaving the agent on its old one until the next
    // step.
    if (NavMeshAgent* agent = _agent.Get(); agent && _target)
        agent->SetDestination(_target->transform()->position());
}

void FightingBehavior::StartAttacking() {
    if (NavMeshAgent* agent = _agent.Get()) agent->SetStopped(true);
    _controller->UnitState = UnitState::Attacking;
    _controller->CrossFade("Attack");
}

// Needs a live target; DecisionStep returns early when it has none.
float FightingBehavior::SquaredDistanceToTarget() const {
    return _controller->SquaredDistanceTo(*_target);
}

} // namespace ostrel

#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/UnitBehavior.h"
#include "platform/core/Ref.h"

namespace ostrel {

class NavMeshAgent;
class UnitController;

/// The target, move and attack loop that the melee, ranged and healer behaviours share. Once
/// activated, the unit faces its target every frame and takes a decision step every 0.5 s of game
/// time: it replaces a target that is gone, walks while the squared distance to the target is not
/// below Range and attacks while it is not above it (exactly Range changes nothing). Contacts of the
/// unit's trigger volume let a bumping unit take over as the target while the unit is not attacking.
class FightingBehavior : public UnitBehavior {
public:
    /// Seconds of game time between two decision steps.
    static constexpr float UpdateThrottle = 0.5f;

    /// Attack range, compared with the squared distance to the target.
    float Range = 1;

    /// Editor field "Range".
    void Fields(FieldVisitor& v) override;
    /// Finds the controller, the animator and the agent on the unit.
    void Awake() override;
    /// The loop: facing every frame, a decision step every UpdateThrottle seconds.
    void Update() override;
    /// Retargets to the touching unit when the unit is neither attacking nor dead and would accept it.
    void OnTriggerEnter(Collider& other) override;

    /// Takes a first target and, when there is one, starts walking to it.
    void Activate() override;
    /// Sets the target; nothing else.
    virtual void ChangeTarget(UnitController* newTarget);

    /// The current target, or null.
    UnitController* Target() const { return _target.Get(); }

protected:
    /// The target a search finds now: the closest living enemy.
    virtual UnitController* SearchTarget() const;
    /// What a contact with `other` may retarget to: a living unit of the other side.
    virtual bool AcceptsContact(const UnitController& other) const;
    /// Stops, attacks and plays "Attack" from its start.
    virtual void StartAttacking();
    /// Releases the agent, walks and plays "Run", heading for the target.
    void StartMoving();
    /// Squared distance to the target in three dimensions.
    float SquaredDistanceToTarget() const;

    Ref<UnitController> _controller;
    Ref<NavMeshAgent> _agent;
    Ref<UnitController> _target;
    double _targetCheckTimer = 0;
    bool _activated = false;

private:
    // The last turn FaceTarget made: the same direction under the same parent rotation turns the unit to
    // the rotation it already holds, so that turn is not worked out again.
    struct Facing {
        glm::vec3 direction{0};
        glm::quat parentRotation{1, 0, 0, 0};
        glm::quat localRotation{1, 0, 0, 0};
        bool valid = false;
    };

    void FaceTarget();
    void DecisionStep();

    Facing _facing;
};

} // namespace ostrel

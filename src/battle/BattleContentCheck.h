#pragma once
#include <string>

namespace ostrel {

class ResourceStore;

/// What the battle cannot do without in the unit templates, checked once the content has loaded so a
/// bad kind stops the game at start-up instead of failing quietly in the middle of a battle.
class BattleContentCheck {
public:
    /// One line per problem, "file: /json/pointer: what is wrong" (empty when all is well), at the
    /// loaded field it is about. Unit templates: on the "Unit" layer with a CapsuleCollider, a
    /// NavMeshAgent and an Animator whose controller has the Idle (first), Run, Attack, Death and
    /// Victory states; UnitData with attack sounds that exist; HP and Damage stats, none empty; a
    /// MaxHealth table of HP with one value per card level (6; 1 for the enemy kinds from EarthGolem);
    /// a MovementSpeed table of Speed starting at the agent's speed; a Gloom that costs and pays.
    /// Squad templates: on the "Squad" layer with their own collider, both unit templates of one kind,
    /// a formation that fills every level an enemy squad is drawn at (0-8) or, for a player's kind,
    /// exactly the levels up to MaxLevel; Infantry mergeable once.
    static std::string UnitTemplates(const ResourceStore& resources);
};

} // namespace ostrel

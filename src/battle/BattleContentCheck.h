#pragma once
#include <string>

namespace ostrel {

class ResourceStore;
class Scene;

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
    /// Squad templates also carry distinct kinds: the store keeps a squad by its kind and brings it
    /// back as the catalogue's template of that kind.
    static std::string UnitTemplates(const ResourceStore& resources);

    /// What the battles need of the scene that runs them (`scene`, before it is loaded), said at the
    /// loaded field: a Battlefield with its PlayerBoard, an EnemyGenerator with its Board, boards of
    /// distinct BoardIds (each keeps its slots in the store under its id), and a CardsMgr whose
    /// SquadPrefabs hold one template of every kind, none twice.
    static std::string BattleScene(const Scene& scene, const ResourceStore& resources);
};

} // namespace ostrel

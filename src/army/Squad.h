#pragma once
#include <cstdint>
#include <vector>

#include "army/UnitFormation.h"
#include "platform/core/Component.h"

namespace ostrel {

class Collider;
class Slot;
class UnitController;

/// A group of identical units of one kind standing on one slot: what the player buys, moves, merges
/// and stores. Its level (from 0) decides how many units it has and where they stand; its kind is
/// always UnitPrefab()->UnitType. A squad template is never initialised, so its side reads false and
/// its UnitPrefab is the enemy template: both unit templates of a squad carry the same kind.
class Squad : public Component {
public:
    /// Where this squad's units stand.
    Ref<UnitFormation> Formation;

    /// Editor fields "Formation", "_playerUnitPrefab", "_enemyUnitPrefab" and "MaxLevel".
    void Fields(FieldVisitor& v) override;
    /// Finds the squad's trigger collider on its own object.
    void Awake() override;
    /// Leaves the registry's AliveSquads.
    void OnDestroy() override;

    /// The slot the squad stands on, or null while it is between slots.
    ostrel::Slot* Slot() const;
    /// True for the player's squads.
    bool PlayerSide() const { return _playerSide; }
    /// The highest level squads of this template may be merged to.
    int32_t MaxLevel() const { return _maxLevel; }
    /// The squad's level, from 0; the player sees Level() + 1.
    int32_t Level() const { return _level; }
    /// The collider on the squad's own object, or null.
    Collider* Trigger() const;
    /// The unit template of the squad's side: the player's for a player squad, else the enemy's.
    UnitController* UnitPrefab() const;
    /// The unit template of either side, whatever the squad's own side; null when content names none.
    UnitController* UnitPrefabOf(bool playerSide) const;
    /// The squad's living units, in the order of their formation offsets.
    std::vector<UnitController*> Units() const;

    /// Fills a freshly made squad: takes the slot (with saving, before any unit exists), builds the
    /// units of `level` in formation, and joins AliveSquads.
    void Initialize(ostrel::Slot* slot, int level, bool playerSide);
    /// Raises the level by one and replaces every unit by a new one at full health; the slot is not told.
    void Upgrade();
    /// Drops a dying unit; the squad goes without saving when it has no unit left.
    void OnUnitDied(UnitController* deadUnit);
    /// Sets the slot only: nothing moves and neither slot is told.
    void AssignSlot(ostrel::Slot* newSlot);
    /// Activates every unit, in order.
    void Activate();
    /// Stops every unit, celebrating or not, in order.
    void EndFight(bool celebrate);
    /// Leaves the slot (telling the board only when `save`) and destroys the squad with its units.
    void RemoveSquad(bool save);

private:
    void BuildUnits();

    Ref<UnitController> _playerUnitPrefab;
    Ref<UnitController> _enemyUnitPrefab;
    Ref<ostrel::Slot> _slot;
    bool _playerSide = false;
    int32_t _maxLevel = 0;
    int32_t _level = 0;
    std::vector<Ref<UnitController>> _units;
    Ref<Collider> _trigger;
};

} // namespace ostrel

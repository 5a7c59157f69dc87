#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ostrel {

class Battlefield;
class Camera;
class Collider;
class Slot;
class Squad;
class UnitSpawner;

/// Moves and merges the player's squads between battles. A touch on a player squad lifts it (scale
/// 1.2, collider off) and highlights the squads it could merge with; it follows the finger over the
/// ground; the release drops it on the slot under the finger: an empty slot takes it, an equal squad
/// (same template, same level, below MaxLevel) goes up one level while the dragged one goes, and
/// anything else sends it home; dropped on a player squad it cannot merge with, it first wags "no"
/// with the failure sound. A touch the system cancels, a dialog that opens and a battle that loads or
/// starts send it home too. Nothing happens during a battle or while a dialog shows, nor for a press
/// that a button took.
///
/// A squad's scale has one owner at a time: the drag (lift and drop) and the merge's swell take it
/// from the purchase's growth by finishing that first.
class UnitDragDrop : public Component {
public:
    /// How far the pointer's rays reach.
    static constexpr float RAY_LENGTH = 1000;

    /// Raised after every merge (the play-through raises it for its own merges too).
    Event<> UnitMergedEvent;
    /// The game pool's effect played on a squad that a merge raised; none when empty.
    std::string MergeEffect;

    /// Editor field "MergeEffect".
    void Fields(FieldVisitor& v) override;
    /// Finds the main camera and the battle cycle on the same object; listens to its loads (a load
    /// cancels the drag) and to the battle button (which finishes a nudge).
    void Awake() override;
    /// Stops listening.
    void OnDestroy() override;
    /// The three drag steps, as the touch flags say.
    void Update() override;

    /// Lifts the player squad under the pointer.
    void OnDragStart();
    /// Moves the held squad to the ground under the pointer and tracks the slot there.
    void OnDrag();
    /// Drops the held squad: move, merge, or home.
    void OnDragEnd();
    /// The held squad goes back to its own slot, nothing changed, nothing lit.
    void CancelDrag();
    /// The "can't merge" nudge in progress ends at once, its squad home.
    void FinishNudge();
    /// Merges `oldSquad` (the dragged one) into `newSquad`, which goes up one level.
    void PerformMerge(Squad* oldSquad, Squad* newSquad);
    /// Highlights every slot whose squad the held squad could merge with.
    void HighlightSlots();
    /// Removes every highlight.
    void HideHighlights();

    /// Whether `held` may merge into `target`: both distinct, `target` on a slot and the player's,
    /// the same unit template, the same level, and that level below MaxLevel.
    static bool CanMerge(const Squad* held, const Squad* target);

    /// The squad being dragged, or null.
    Squad* SelectedSquad() const;
    /// The slot under the finger during the drag, or null.
    Slot* HighlightedSlot() const;
    /// The squad wagging "can't merge" on its way home, or null.
    Squad* NudgedSquad() const;

private:
    Collider* CastPointer(const char* layer, glm::vec3* point = nullptr) const;
    void Release(Slot* target, bool home = true);
    void Nudge(Squad* squad);
    void TakeScale(Squad* squad);

    Ref<Squad> _selectedSquad;
    Ref<Slot> _highlightedSlot;
    Ref<Camera> _cam;
    Ref<Battlefield> _battlefield;
    Ref<UnitSpawner> _unitSpawner;
    Ref<Squad> _nudged;
    bool _holding = false;
};

} // namespace ostrel

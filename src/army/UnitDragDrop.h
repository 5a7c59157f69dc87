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

/// Moves and merges the player's squads between battles. A touch on a player squad lifts it (scale
/// 1.2, collider off) and highlights the squads it could merge with; it follows the finger over the
/// ground; the release drops it on the slot under the finger: an empty slot takes it, an equal squad
/// (same template, same level, below MaxLevel) goes up one level while the dragged one goes, and
/// anything else sends it home. A touch the system cancels sends it home too. Nothing happens during
/// a battle or while a dialog shows, nor for a press that a button took.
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
    /// Finds the main camera and the battle cycle on the same object.
    void Awake() override;
    /// The three drag steps, as the touch flags say.
    void Update() override;

    /// Lifts the player squad under the pointer.
    void OnDragStart();
    /// Moves the held squad to the ground under the pointer and tracks the slot there.
    void OnDrag();
    /// Drops the held squad: move, merge, or home.
    void OnDragEnd();
    /// The held squad goes back to its own slot, nothing changed.
    void CancelDrag();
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

private:
    Collider* CastPointer(const char* layer, glm::vec3* point = nullptr) const;
    void Release(Slot* target);

    Ref<Squad> _selectedSquad;
    Ref<Slot> _highlightedSlot;
    Ref<Camera> _cam;
    Ref<Battlefield> _battlefield;
};

} // namespace ostrel

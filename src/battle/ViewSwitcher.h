#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/StaticEvent.h"

namespace ostrel {

class Battlefield;
class VirtualCamera;

/// Switches the virtual cameras between the battlefield view (both cameras at priority 0, so the
/// scene's own view is live), the during-battle view and the backpack view (priority 100).
class ViewSwitcher : public Component {
public:
    /// Raised when the backpack view is shown.
    static inline StaticEvent<> ShowingInventoryEvent;
    /// Raised when the backpack view is left.
    static inline StaticEvent<> ShowingBattleViewEvent;
    /// The backpack (unit focus) view.
    Ref<VirtualCamera> UnitFocusCamera;
    /// The view during a battle.
    Ref<VirtualCamera> DuringBattleCamera;

    /// Editor fields "UnitFocusCamera" and "DuringBattleCamera".
    void Fields(FieldVisitor& v) override;
    /// Finds the battlefield on the same object and follows its load and start.
    void Awake() override;
    /// Stops following the battlefield.
    void OnDestroy() override;
    /// The back key leaves the backpack view, unless a dialog stands over it.
    void Update() override;

    /// Both cameras to priority 0; whether the backpack view is shown is kept.
    void ResetState();
    /// The during-battle camera to priority 100.
    void ShowDuringBattleView();
    /// Leaves the backpack view, then raises ShowingBattleViewEvent.
    void ShowBattlefieldView();
    /// Shows the backpack view, then raises ShowingInventoryEvent.
    void ShowInventoryView();
    /// The backpack button: shows or leaves the backpack view.
    void ToggleInventoryView();
    /// Whether the backpack view is shown.
    bool UnitFocusActive() const { return _unitFocusActive; }

private:
    bool _unitFocusActive = false;
    Ref<Battlefield> _battlefield;
};

} // namespace ostrel

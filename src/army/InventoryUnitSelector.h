#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class Camera;
class Inventory;
class Squad;

/// The backpack view's picker: a tap on one of the player's squads puts it in the backpack. Enabled
/// only while the backpack view is shown; a tap that a button took reaches no squad.
class InventoryUnitSelector : public Component {
public:
    /// Finds the main camera and the backpack on the same object.
    void Awake() override;
    /// OnTouchUp in every frame in which a touch ended.
    void Update() override;
    /// Stores the player squad under the pointer, if the backpack takes it.
    void OnTouchUp();
    /// The squad last tapped, or null.
    Squad* SelectedSquad() const { return _selectedSquad.Get(); }

private:
    Ref<Squad> _selectedSquad;
    Ref<Camera> _cam;
    Ref<Inventory> _inventory;
};

} // namespace ostrel

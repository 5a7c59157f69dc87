/*
 * Watches for finished taps and moves the player squad under the pointer from its slot into the
 * backpack. Update filters the touch state, then OnTouchUp casts a ray and hands the squad to
 * Inventory. Only an accepted squad leaves its slot and is destroyed.
 */
#include "army/InventoryUnitSelector.h"

#include "army/Controls.h"
#include "army/Inventory.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/UnitDragDrop.h"
#include "persistence/PlayerPrefs.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/StoreBatch.h"

namespace ostrel {

void InventoryUnitSelector::Awake() {
    _cam = Camera::main();
    _inventory = GetComponent<Inventory>();
}

void InventoryUnitSelector::Update() {
    Controls* controls = Controls::Instance();
    if (controls && controls->TouchUp && !controls->TouchCanceled && !controls->PressTakenByUI()) OnTouchUp();
}

void InventoryUnitSelector::OnTouchUp() {
    Camera* camera = _cam.Get();
    // The camera cached in Awake may be gone, so the current main camera stands in.
    if (!camera) camera = Camera::main();
    Inventory* inventory = _inventory.Get();
    if (!camera || !inventory) return;
    std::optional<RaycastHit> hit =
        PhysicsWorld::Current().Raycast(camera->ScreenPointToRay(Input::mousePosition()),
                                        UnitDragDrop::RAY_LENGTH, LayerMask::GetMask({"Squad"}));
    Squad* squad = hit && hit->collider ? hit->collider->GetComponent<Squad>() : nullptr;
    if (!squad || !squad->PlayerSide()) return;
    _selectedSquad = squad;
    // The entry and the emptied slot reach the store together.
    std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
    // Must come before the slot is emptied: a refusal returns here with the squad still standing
    // on its slot.
    if (!inventory->TryAddItem(squad)) return;
    if (Slot* slot = squad->Slot()) slot->AssignSquad(nullptr, true);
    squad->RemoveSquad(true);
}

} // namespace ostrel

/*
 * Turns the frame's touch flags into lifting, carrying and dropping one squad at a time. The
 * pointer is cast as a ray against one physics layer per question: which squad, which ground
 * point, which slot. _selectedSquad and _highlightedSlot carry the drag from frame to frame, and
 * while _selectedSquad is empty the later steps do nothing. A drop moves the squad, merges it
 * through PerformMerge or changes nothing, and ends in Release, as a cancel does.
 */
#include "army/UnitDragDrop.h"

#include "army/Controls.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/BattleEffects.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "persistence/PlayerPrefs.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/StoreBatch.h"
#include "platform/tween/Tween.h"
#include "shell/AudioManager.h"
#include "shell/DialogMgr.h"
#include "shell/VibrationMgr.h"

namespace ostrel {

namespace {
constexpr float LIFTED_SCALE = 1.2f;
constexpr float MERGE_PUNCH = 0.35f;
constexpr float MERGE_PUNCH_TIME = 0.45f;

void SetTrigger(Squad* squad, bool enabled) {
    if (Collider* trigger = squad->Trigger()) trigger->SetEnabled(enabled);
}
} // namespace

void UnitDragDrop::Fields(FieldVisitor& v) {
    v("MergeEffect", MergeEffect);
}

void UnitDragDrop::Awake() {
    _cam = Camera::main();
    _battlefield = GetComponent<Battlefield>();
}

Squad* UnitDragDrop::SelectedSquad() const {
    return _selectedSquad.Get();
}

Slot* UnitDragDrop::HighlightedSlot() const {
    return _highlightedSlot.Get();
}

void UnitDragDrop::Update() {
    Battlefield* battlefield = _battlefield.Get();
    if (battlefield && battlefield->BattleInProgress) return;
    DialogMgr* dialogs = DialogMgr::Instance();
    if (dialogs && dialogs->AreThereActiveDialogs) return;
    Controls* controls = Controls::Instance();
    if (!controls) return;
    // The cancel comes first and empties _selectedSquad, so a release flagged in the same frame
    // cannot drop that squad on another slot.
    if (controls->TouchCanceled) CancelDrag();
    if (controls->TouchDown && !controls->PressTakenByUI()) OnDragStart();
    if (controls->IsDragging) OnDrag();
    if (controls->TouchUp) OnDragEnd();
}

// Returns the collider the pointer's ray meets on `layer` alone, or null. `point` is written only
// on a hit, so callers may read it only after a non-null result.
Collider* UnitDragDrop::CastPointer(const char* layer, glm::vec3* point) const {
    Camera* camera = _cam.Get();
    if (!camera) camera = Camera::main();
    if (!camera) return nullptr;
    std::optional<RaycastHit> hit = PhysicsWorld::Current().Raycast(
        camera->ScreenPointToRay(Input::mousePosition()), RAY_LENGTH, LayerMask::GetMask({layer}));
    if (!hit || !hit->collider) return nullptr;
    if (point) *point = hit->point;
    return hit->collider;
}

void UnitDragDrop::OnDragStart() {
    Collider* hit = CastPointer("Squad");
    Squad* squad = hit ? hit->GetComponent<Squad>() : nullptr;
    if (!squad || !squad->PlayerSide()) return;
    _selectedSquad = squad;
    // The home slot is the first target, so a release before any OnDrag puts the squad back.
    _highlightedSlot = squad->Slot();
    if (Slot* slot = squad->Slot()) slot->OnAssignedSquadMoveStart();
    SetTrigger(squad, false);
    squad->transform()->SetLocalScale(glm::vec3(LIFTED_SCALE));
    HighlightSlots();
    VibrationMgr::Vibrate(VibrationType::Selection);
}

void UnitDragDrop::OnDrag() {
    Squad* squad = _selectedSquad.Get();
    if (!squad) return;
    glm::vec3 ground;
    // Off the ground the squad stays where it was last; off the slots the target becomes null,
    // which OnDragEnd reads as home.
    if (CastPointer("Ground", &ground)) squad->transform()->SetPosition(ground);
    Collider* slotHit = CastPointer("Slot");
    _highlightedSlot = slotHit ? slotHit->GetComponent<Slot>() : nullptr;
}

void UnitDragDrop::OnDragEnd() {
    Squad* squad = _selectedSquad.Get();
    if (!squad) return;
    Slot* home = squad->Slot();
    Slot* target = _highlightedSlot.Get();
    if (!target) target = home;
    // Past this test target is not null, even for a squad without a slot: two nulls compare equal
    // and skip the block.
    if (target != home && !target->UnavailableToPlayer) {
        // The squad leaves its slot and arrives on the other in one store transaction: a move or a merge
        // cut short by an ended process never loses a squad.
        std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
        Squad* other = target->AssignedSquad();
        // Both sides of the link must change, the squad's slot and the slots' squads; Release then
        // reads the squad's own slot to place it.
        if (!other) {
            if (home) home->AssignSquad(nullptr, true);
            squad->AssignSlot(target);
            target->AssignSquad(squad, true);
            VibrationMgr::Vibrate(VibrationType::Selection);
        } else if (CanMerge(squad, other)) {
            PerformMerge(squad, other);
        }
    }
    Release(squad->Slot());
}

void UnitDragDrop::CancelDrag() {
    if (Squad* squad = _selectedSquad.Get()) Release(squad->Slot());
}

// Back to normal: scale 1, on its slot's position (the new one after a move), collider on, nothing held.
void UnitDragDrop::Release(Slot* slot) {
    if (Squad* squad = _selectedSquad.Get()) {
        squad->transform()->SetLocalScale(glm::vec3(1));
        if (slot) squad->transform()->SetPosition(slot->transform()->position());
        SetTrigger(squad, true);
    }
    _selectedSquad = nullptr;
    _highlightedSlot = nullptr;
    HideHighlights();
}

// The identity test keeps a squad from merging into itself, and the held template must exist, or
// two squads without one would count as equal. With a MaxLevel of 5, two level 4 squads merge
// while two level 5 squads do not.
bool UnitDragDrop::CanMerge(const Squad* held, const Squad* target) {
    if (!held || !target || held == target) return false;
    if (!target->Slot() || !target->PlayerSide()) return false;
    if (!held->UnitPrefab() || target->UnitPrefab() != held->UnitPrefab()) return false;
    return target->Level() == held->Level() && target->Level() < held->MaxLevel();
}

void UnitDragDrop::PerformMerge(Squad* oldSquad, Squad* newSquad) {
    if (!oldSquad || !newSquad) return;
    // Both slots are read before RemoveSquad, so the steps after it need not ask the removed
    // squad.
    Slot* oldSlot = oldSquad->Slot();
    Slot* newSlot = newSquad->Slot();
    oldSquad->RemoveSquad(true);
    newSquad->Upgrade();
    if (oldSlot) oldSlot->AssignSquad(nullptr, true);
    if (newSlot) newSlot->AssignSquad(newSquad, true);
    UnitMergedEvent.Invoke();
    // The squad that grew swells once, so the merge reads at a glance.
    Tween::Kill(newSquad->transform(), true);
    // A punch swings around the scale it starts from, so the Kill above first brings a running
    // tween to its end value.
    Tween::PunchScale(newSquad->transform(), glm::vec3(MERGE_PUNCH), MERGE_PUNCH_TIME, 6, 0.5f);
    if (!MergeEffect.empty()) BattleEffects::SpawnAndPlay(MergeEffect, newSquad->transform()->position());
    VibrationMgr::Vibrate(VibrationType::Success);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::MergeSound, FxPlayMode::FRAME, 1, 1);
}

// Old highlights go first, so the marks fit the squad held now; with nothing held CanMerge refuses
// every slot and the call only clears.
void UnitDragDrop::HighlightSlots() {
    HideHighlights();
    Squad* held = _selectedSquad.Get();
    for (const Ref<Slot>& entry : References::ExistingSlots())
        if (Slot* slot = entry.Get(); slot && CanMerge(held, slot->AssignedSquad())) slot->HighlightSlot();
}

void UnitDragDrop::HideHighlights() {
    for (const Ref<Slot>& entry : References::ExistingSlots())
        if (Slot* slot = entry.Get()) slot->HideHighlight();
}

} // namespace ostrel

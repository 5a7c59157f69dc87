#include "army/UnitDragDrop.h"

#include "army/Controls.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/UnitSpawner.h"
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
// The "can't merge" nudge: the dropped squad wags sideways over its would-be partner, then goes home.
constexpr float NUDGE_SWING = 0.35f;
constexpr float NUDGE_TIME = 0.35f;
constexpr int NUDGE_VIBRATO = 8;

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
    if (Battlefield* battlefield = _battlefield.Get())
        battlefield->BattlefieldLoadedEvent.Add(this, &UnitDragDrop::CancelDrag);
    Battlefield::BattleButtonPressedEvent.Add(this, &UnitDragDrop::FinishNudge);
}

void UnitDragDrop::OnDestroy() {
    if (Battlefield* battlefield = _battlefield.Get())
        battlefield->BattlefieldLoadedEvent.Remove(this, &UnitDragDrop::CancelDrag);
    Battlefield::BattleButtonPressedEvent.Remove(this, &UnitDragDrop::FinishNudge);
}

Squad* UnitDragDrop::SelectedSquad() const {
    return _selectedSquad.Get();
}

Slot* UnitDragDrop::HighlightedSlot() const {
    return _highlightedSlot.Get();
}

void UnitDragDrop::Update() {
    Battlefield* battlefield = _battlefield.Get();
    DialogMgr* dialogs = DialogMgr::Instance();
    if ((battlefield && battlefield->BattleInProgress) || (dialogs && dialogs->AreThereActiveDialogs)) {
        // A dialog that opens or a battle that starts under a held squad puts it down.
        if (_holding) CancelDrag();
        return;
    }
    Controls* controls = Controls::Instance();
    if (!controls) return;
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
    FinishNudge();
    _selectedSquad = squad;
    _highlightedSlot = squad->Slot();
    _holding = true;
    if (Slot* slot = squad->Slot()) slot->OnAssignedSquadMoveStart();
    SetTrigger(squad, false);
    TakeScale(squad);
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
    bool refused = false;
    if (target != home && !target->UnavailableToPlayer) {
        // The squad leaves its slot and arrives on the other in one store transaction: a move or a merge
        // cut short by an ended process never loses a squad.
        std::unique_ptr<StoreBatch> batch = PlayerPrefs::Batch();
        Squad* other = target->AssignedSquad();
        if (!other) {
            if (home) home->AssignSquad(nullptr, true);
            squad->AssignSlot(target);
            target->AssignSquad(squad, true);
            VibrationMgr::Vibrate(VibrationType::Selection);
        } else if (CanMerge(squad, other)) {
            PerformMerge(squad, other);
        } else {
            refused = other->PlayerSide();
        }
    }
    if (!refused) {
        Release(squad->Slot());
        return;
    }
    // Dropped on a squad it cannot merge with: a short "no" over the partner, then home.
    Release(squad->Slot(), false);
    Nudge(squad);
}

void UnitDragDrop::CancelDrag() {
    if (!_holding) return;
    Squad* squad = _selectedSquad.Get();
    Release(squad ? squad->Slot() : nullptr);
}

// Back to normal: scale 1, on its slot's position (the new one after a move) unless a nudge takes it
// there, collider on, nothing held, nothing lit.
void UnitDragDrop::Release(Slot* slot, bool home) {
    if (Squad* squad = _selectedSquad.Get()) {
        TakeScale(squad);
        squad->transform()->SetLocalScale(glm::vec3(1));
        if (home) {
            if (slot) squad->transform()->SetPosition(slot->transform()->position());
            SetTrigger(squad, true);
        }
    }
    _selectedSquad = nullptr;
    _highlightedSlot = nullptr;
    _holding = false;
    HideHighlights();
}

void UnitDragDrop::Nudge(Squad* squad) {
    _nudged = squad;
    Ref<Squad> ref(squad);
    Ref<UnitDragDrop> self(this);
    Transform* t = squad->transform();
    Tween::PunchPosition(t, glm::vec3(NUDGE_SWING, 0, 0), NUDGE_TIME, NUDGE_VIBRATO, 1)
        .OnComplete([ref, self] {
            if (UnitDragDrop* drag = self.Get(); drag && drag->_nudged.Get() == ref.Get())
                drag->_nudged = nullptr;
            Squad* nudged = ref.Get();
            if (!nudged) return;
            if (Slot* slot = nudged->Slot()) nudged->transform()->SetPosition(slot->transform()->position());
            SetTrigger(nudged, true);
        });
    VibrationMgr::Vibrate(VibrationType::Failure);
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::PurchaseFail, FxPlayMode::FRAME, 1, 1);
}

void UnitDragDrop::FinishNudge() {
    Squad* squad = _nudged.Get();
    _nudged = nullptr;
    if (squad) Tween::Kill(squad->transform(), true); // the completed nudge puts it home
}

Squad* UnitDragDrop::NudgedSquad() const {
    return _nudged.Get();
}

// One owner of a squad's scale at a time: the drag takes it from whatever else still animates it (the
// purchase's growth, a merge's swell), which ends at its rest scale first.
void UnitDragDrop::TakeScale(Squad* squad) {
    if (!squad) return;
    if (!_unitSpawner) _unitSpawner = FindObjectOfType<UnitSpawner>();
    if (UnitSpawner* spawner = _unitSpawner.Get(); spawner && spawner->LastSpawnedSquad() == squad)
        spawner->ForceAnimationFinish();
    Tween::Kill(squad->transform(), true);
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
    Slot* oldSlot = oldSquad->Slot();
    Slot* newSlot = newSquad->Slot();
    oldSquad->RemoveSquad(true);
    newSquad->Upgrade();
    if (oldSlot) oldSlot->AssignSquad(nullptr, true);
    if (newSlot) newSlot->AssignSquad(newSquad, true);
    UnitMergedEvent.Invoke();
    // The squad that grew swells once, so the merge reads at a glance: from its rest scale, its growth
    // after a purchase finished first.
    TakeScale(newSquad);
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

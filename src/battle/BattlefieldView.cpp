/*
 * Reacts to four events by switching interface panels in two independent ways. The battlefield's
 * load and start events toggle which phase panel is active, while the camera switcher's two static
 * events animate the backpack and bottom panels by scale and toggle the top labels. Each handler
 * sets its end state outright instead of flipping the current one, so a repeated event does no
 * harm. Animations first complete any tween left on the same panel.
 */
#include "battle/BattlefieldView.h"

#include "battle/Battlefield.h"
#include "battle/ViewSwitcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "shell/AspectRatioScaler.h"
#include "shell/PlatformUtils.h"

namespace ostrel {

namespace {

// An unset or destroyed panel is skipped, so one empty field does not stop the rest of a handler.
void SetActive(const Ref<GameObject>& panel, bool active) {
    if (GameObject* go = panel.Get()) go->SetActive(active);
}

Transform* TransformOf(const Ref<GameObject>& panel) {
    GameObject* go = panel.Get();
    return go ? go->transform() : nullptr;
}

// Completes whatever still runs on the panel, so a quick toggle starts from a settled scale.
Transform* Settled(const Ref<GameObject>& panel) {
    Transform* t = TransformOf(panel);
    if (t) Tween::Kill(t, true);
    return t;
}

// The scale the panel rests at: its screen-shape factor when it has one, else 1.
float RestScale(const Ref<GameObject>& panel) {
    GameObject* go = panel.Get();
    const AspectRatioScaler* scaler = go ? go->GetComponent<AspectRatioScaler>() : nullptr;
    return scaler ? scaler->FactorFor(PlatformUtils::GetAspectRatio()) : 1.0f;
}

} // namespace

void BattlefieldView::Fields(FieldVisitor& v) {
    v("BeforeBattleOnlyPanel", BeforeBattleOnlyPanel);
    v("DuringBattleOnlyPanel", DuringBattleOnlyPanel);
    v("InventoryPanel", InventoryPanel);
    v("BottomPanel", BottomPanel);
    v("HiddenInInventoryView", HiddenInInventoryView);
    v("_battlefield", _battlefield);
}

// Subscribing here rather than in Start matters: the battlefield raises its first load event from
// its own Start, and a listener added later could miss it.
void BattlefieldView::Awake() {
    if (Battlefield* battlefield = _battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Add(this, &BattlefieldView::ShowBeforeBattlePanel);
        battlefield->BattleStartedEvent.Add(this, &BattlefieldView::ShowDuringBattlePanel);
    }
    ViewSwitcher::ShowingBattleViewEvent.Add(this, &BattlefieldView::ExitInventoryPanel);
    ViewSwitcher::ShowingInventoryEvent.Add(this, &BattlefieldView::ShowInventoryPanel);
}

void BattlefieldView::OnDestroy() {
    if (Battlefield* battlefield = _battlefield.Get()) {
        battlefield->BattlefieldLoadedEvent.Remove(this, &BattlefieldView::ShowBeforeBattlePanel);
        battlefield->BattleStartedEvent.Remove(this, &BattlefieldView::ShowDuringBattlePanel);
    }
    // These events are static and outlive this object, so they are removed even when the
    // battlefield is already gone.
    ViewSwitcher::ShowingBattleViewEvent.Remove(this, &BattlefieldView::ExitInventoryPanel);
    ViewSwitcher::ShowingInventoryEvent.Remove(this, &BattlefieldView::ShowInventoryPanel);
}

void BattlefieldView::ShowBeforeBattlePanel() {
    SetActive(BeforeBattleOnlyPanel, true);
    SetActive(DuringBattleOnlyPanel, false);
}

void BattlefieldView::ShowDuringBattlePanel() {
    SetActive(BeforeBattleOnlyPanel, false);
    SetActive(DuringBattleOnlyPanel, true);
}

void BattlefieldView::ShowInventoryPanel() {
    // Only Y is animated, and OutBack overshoots 1 slightly before settling there.
    if (Transform* inventory = Settled(InventoryPanel))
        Tween::ScaleY(inventory, 1, 0.65f).SetEase(Ease::OutBack);
    if (Transform* bottom = Settled(BottomPanel)) Tween::Scale(bottom, 0.0f, 0.3f).SetEase(Ease::Linear);
    for (const Ref<GameObject>& hidden : HiddenInInventoryView)
        SetActive(hidden, false);
}

void BattlefieldView::ExitInventoryPanel() {
    // If the backpack is closed 0.1 s into its opening, Settled first jumps it to Y scale 1, and
    // the closing starts from there.
    if (Transform* inventory = Settled(InventoryPanel))
        Tween::ScaleY(inventory, 0, 0.3f).SetEase(Ease::Linear);
    // The target is the panel's resting factor, not 1: with a factor of 0.8 the panel grows from 0
    // back to 0.8.
    if (Transform* bottom = Settled(BottomPanel))
        Tween::Scale(bottom, RestScale(BottomPanel), 0.65f).SetEase(Ease::OutBack);
    for (const Ref<GameObject>& hidden : HiddenInInventoryView)
        SetActive(hidden, true);
}

} // namespace ostrel

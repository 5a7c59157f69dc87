/*
 * Keeps a unit's bar in step with its health and turned to the camera. Visibility is set through
 * the canvas group's alpha, so the component stays active and goes on receiving events and updates
 * while the bar is hidden.
 */
#include "battle/HealthBar.h"

#include "battle/Battlefield.h"
#include "battle/UnitController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ostrel {

void HealthBar::Fields(FieldVisitor& v) {
    v("UnitController", UnitController);
    v("Foreground", Foreground);
}

void HealthBar::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    Battlefield::BattleButtonPressedEvent.Add(this, &HealthBar::OnBattleStart);
    // The field UnitController hides the class of the same name inside this class, so the type
    // needs its namespace.
    if (ostrel::UnitController* unit = UnitController.Get())
        unit->HealthChangedEvent.Add(this, &HealthBar::OnHealthChanged);
}

void HealthBar::OnDestroy() {
    Battlefield::BattleButtonPressedEvent.Remove(this, &HealthBar::OnBattleStart);
    if (ostrel::UnitController* unit = UnitController.Get())
        unit->HealthChangedEvent.Remove(this, &HealthBar::OnHealthChanged);
}

// Runs after the frame's Update calls, so a unit that turned to its target there does not leave
// the bar askew.
void HealthBar::LateUpdate() {
    RotateToCamera();
}

void HealthBar::OnBattleStart() {
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(1);
}

void HealthBar::OnHealthChanged() {
    const ostrel::UnitController* unit = UnitController.Get();
    if (!unit) return;
    const float max = unit->MaxHealthValue();
    // A health of 30 out of 120 fills a quarter of the bar; a maximum of 0 gives ratio 0, which
    // avoids the division and hides the bar.
    const float ratio = max != 0 ? unit->Health() / max : 0;
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(ratio == 0 || ratio == 1 ? 0 : 1);
    if (Image* bar = Foreground.Get()) bar->SetFillAmount(ratio);
}

void HealthBar::RotateToCamera() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Looking at (position + camera rotation x back) with the camera's up, then half a turn about the
    // own vertical axis, is the camera's own rotation: the bar is seen face-on.
    transform()->SetRotation(camera->transform()->rotation());
}

} // namespace ostrel

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ostrel {

class CanvasGroup;
class Image;
class UnitController;

/// The bar above a unit: hidden until the battle button is pressed, then shown, and after every change
/// of health shown while the unit is hurt and hidden when it is unhurt or at exactly 0. It always faces
/// the main camera.
class HealthBar : public Component {
public:
    /// The unit whose health is shown.
    Ref<ostrel::UnitController> UnitController;
    /// The filled image whose fill amount is the share of health left.
    Ref<Image> Foreground;

    /// Editor fields "UnitController" and "Foreground".
    void Fields(FieldVisitor& v) override;
    /// Hides the bar and listens to the battle button and to the unit's health.
    void Awake() override;
    /// Stops listening.
    void OnDestroy() override;
    /// Faces the camera.
    void LateUpdate() override;

    /// Shows the bar.
    void OnBattleStart();
    /// Fills the bar to health / maximum; hides it at exactly 0 or 1, shows it otherwise.
    void OnHealthChanged();
    /// Turns the bar to the main camera's rotation, so it is seen face-on.
    void RotateToCamera();

private:
    Ref<CanvasGroup> canvasGroup;
};

} // namespace ostrel

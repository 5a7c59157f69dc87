#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class Text;
class UnitSpawner;

/// The price on the buy button, in the can-afford or cannot-afford colour, kept current as the money
/// changes and purchases complete.
class UnitSpawnerView : public Component {
public:
    /// The spawner whose price is shown.
    Ref<ostrel::UnitSpawner> UnitSpawner;
    /// The price label.
    Ref<Text> CostText;

    /// Editor fields "UnitSpawner" and "CostText".
    void Fields(FieldVisitor& v) override;
    /// Follows the money and the spawner's completed purchases.
    void Awake() override;
    /// Shows the current price.
    void OnEnable() override;
    /// Stops following both.
    void OnDestroy() override;
    /// Shows Cost in plain digits, coloured by whether the money covers it.
    void UpdateUI();
};

} // namespace ostrel

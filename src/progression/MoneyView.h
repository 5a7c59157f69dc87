#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class Text;

/// Shows the balance as plain decimal digits, kept current by Money.MoneyChangedEvent.
class MoneyView : public Component {
public:
    /// The label.
    Ref<Text> MoneyText;

    /// Editor field "MoneyText".
    void Fields(FieldVisitor& v) override;
    /// Listens to Money::MoneyChangedEvent.
    void Awake() override;
    /// Shows the balance.
    void OnEnable() override;
    /// Stops listening.
    void OnDestroy() override;

    /// Writes the stored balance into the label.
    void UpdateUI();
};

} // namespace ostrel

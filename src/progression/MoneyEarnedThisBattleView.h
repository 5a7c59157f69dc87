#pragma once
#include "platform/core/Component.h"

namespace ostrel {

class FloatVariable;
class Text;
class Transform;

/// Shows the money earned in the current battle, with a punch of its panel at every change.
class MoneyEarnedThisBattleView : public Component {
public:
    /// The pulse on every change: the panel swells by PULSE and settles, never below 1 - PULSE x
    /// PULSE_ELASTICITY.
    static constexpr float PULSE = 0.2f;
    static constexpr float PULSE_TIME = 0.25f;
    static constexpr int PULSE_VIBRATO = 3;
    static constexpr float PULSE_ELASTICITY = 0.3f;
    /// The label.
    Ref<Text> MoneyEarnedText;

    /// Editor fields "MoneyEarnedText" and "TemporaryMoney".
    void Fields(FieldVisitor& v) override;
    /// Takes its own transform as the panel and listens to the value.
    void Awake() override;
    /// Shows the value.
    void Start() override;
    /// Stops listening to the value.
    void OnDestroy() override;

    /// Punches the panel (completing a running punch first) and shows the value.
    void UpdateUI();

private:
    void ShowValue();

    Ref<FloatVariable> TemporaryMoney;
    Ref<Transform> MoneyEarnedPanel;
};

} // namespace ostrel

/*
 * Keeps a label equal to a shared float value and pulses a panel when that value changes. Awake
 * subscribes UpdateUI to the value and OnDestroy removes the same object and method pair, so the
 * value is not left calling a destroyed view. Start fills the label without a pulse, and later
 * changes go through UpdateUI.
 */
#include "progression/MoneyEarnedThisBattleView.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progression/FloatFormat.h"
#include "progression/FloatVariable.h"

namespace ostrel {

void MoneyEarnedThisBattleView::Fields(FieldVisitor& v) {
    v("MoneyEarnedText", MoneyEarnedText);
    v("TemporaryMoney", TemporaryMoney);
}

void MoneyEarnedThisBattleView::Awake() {
    MoneyEarnedPanel = transform();
    if (FloatVariable* money = TemporaryMoney.Get())
        money->ValueChangedEvent.Add(this, &MoneyEarnedThisBattleView::UpdateUI);
}

void MoneyEarnedThisBattleView::Start() {
    ShowValue();
}

void MoneyEarnedThisBattleView::OnDestroy() {
    if (FloatVariable* money = TemporaryMoney.Get())
        money->ValueChangedEvent.Remove(this, &MoneyEarnedThisBattleView::UpdateUI);
}

void MoneyEarnedThisBattleView::UpdateUI() {
    // A missing panel skips only the pulse; the number below is still written.
    if (Transform* panel = MoneyEarnedPanel.Get()) {
        // A short swell that settles back: a full-size punch with ten swings overshot to 40 %.
        Tween::Kill(panel, true);
        Tween::PunchScale(panel, glm::vec3(PULSE), PULSE_TIME, PULSE_VIBRATO, PULSE_ELASTICITY);
    }
    ShowValue();
}

void MoneyEarnedThisBattleView::ShowValue() {
    Text* text = MoneyEarnedText.Get();
    FloatVariable* money = TemporaryMoney.Get();
    if (text && money) text->SetText(FloatFormat::General(money->Value()));
}

} // namespace ostrel

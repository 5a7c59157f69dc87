#include "progression/VictoryDialog.h"

#include "battle/Battlefield.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "progression/FloatFormat.h"
#include "progression/FloatVariable.h"

namespace ostrel {

void VictoryDialog::Fields(FieldVisitor& v) {
    v("_victoryPanel", _victoryPanel);
    v("_mainPanel", _mainPanel);
    v("_rewardText", _rewardText);
}

void VictoryDialog::Initialize(Battlefield* battlefield) {
    _battlefield = battlefield;
    Text* reward = _rewardText.Get();
    FloatVariable* earned = battlefield ? battlefield->MoneyEarnedThisBattle.Get() : nullptr;
    if (reward && earned) reward->SetText(FloatFormat::General(earned->Value()));
}

void VictoryDialog::ContinueClicked() {
    if (Battlefield* battlefield = _battlefield.Get()) battlefield->LoadNewBattle();
    Hide(false);
}

void VictoryDialog::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    OnDialogFullyShownEvent.Invoke();
}

Battlefield* VictoryDialog::GetBattlefield() const {
    return _battlefield.Get();
}

} // namespace ostrel

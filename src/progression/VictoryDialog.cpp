/*
 * Presents a won battle and leads out of it. Initialize fills in the reward and starts the panel
 * animations; after that either button loads the next battle and hides the dialog. Pressing the
 * doubled reward sets `_rewardTaken`, which makes both handlers return early from then on.
 */
#include "progression/VictoryDialog.h"

#include "battle/Battlefield.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progression/FloatFormat.h"
#include "progression/FloatVariable.h"
#include "progression/Money.h"
#include "shell/AudioManager.h"

namespace ostrel {

void VictoryDialog::Fields(FieldVisitor& v) {
    v("_victoryPanel", _victoryPanel);
    v("_mainPanel", _mainPanel);
    v("_rewardText", _rewardText);
}

void VictoryDialog::Initialize(Battlefield* battlefield) {
    _battlefield = battlefield;
    if (Transform* header = _victoryPanel.Get()) {
        // A tween left on the header would go on writing its scale over the zero set next, so it
        // is ended first.
        Tween::Kill(header, true);
        header->SetLocalScale(glm::vec3(0));
        Tween::Scale(header, 1, 0.15f);
    }
    if (Transform* panel = _mainPanel.Get()) {
        Tween::Kill(panel, true);
        // Only the height starts at zero, so the panel unfolds vertically. Its delay equals the
        // header's duration: it starts as the header finishes, and the event follows at 0.15 +
        // 0.75 = 0.9 s.
        panel->SetLocalScale({1, 0, 1});
        Tween::Scale(panel, 1, 0.75f).SetEase(Ease::OutBack).SetDelay(0.15f).OnComplete([] {
            OnDialogFullyShownEvent.Invoke();
        });
    }
    Text* reward = _rewardText.Get();
    FloatVariable* earned = battlefield ? battlefield->MoneyEarnedThisBattle.Get() : nullptr;
    if (reward && earned) reward->SetText(FloatFormat::General(earned->Value()));
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::VictoryFanfares, FxPlayMode::FRAME, 1, 1);
}

void VictoryDialog::ContinueClicked() {
    if (_rewardTaken) return; // the doubled reward is on its way and loads the battle itself
    if (Battlefield* battlefield = _battlefield.Get()) battlefield->LoadNewBattle();
    Hide(false);
}

void VictoryDialog::MultiplyRewardWithAdClicked() {
    if (_rewardTaken) return;
    _rewardTaken = true;
    StopInput();
    // The callback holds a Ref because the dialog may be destroyed within the 0.2 s; then nothing
    // is paid or loaded.
    Ref<VictoryDialog> self = this;
    Tween::Sequence().InsertCallback(0.2f, [self] {
        VictoryDialog* dialog = self.Get();
        if (!dialog) return;
        Battlefield* battlefield = dialog->_battlefield.Get();
        FloatVariable* earned = battlefield ? battlefield->MoneyEarnedThisBattle.Get() : nullptr;
        const float e = earned ? earned->Value() : 0;
        // The fraction is dropped after doubling, not before: 12.5 pays 25, and 12.3 becomes 24.6
        // and pays 24.
        Money::AddMoney(static_cast<int32_t>(e * 2.0f));
        if (battlefield) battlefield->LoadNewBattle();
        dialog->Hide(false);
    });
}

void VictoryDialog::StopInput() {
    if (CanvasGroup* group = canvasGroup()) group->interactable = false;
}

Battlefield* VictoryDialog::GetBattlefield() const {
    return _battlefield.Get();
}

} // namespace ostrel

/*
 * Fills the defeat dialog and closes it behind a screen cover. Initialize writes the earnings and
 * picks one hint from the state of the board at that moment; the hint is not updated afterwards.
 * ContinueClicked raises the cover, then a timed sequence hides the dialog and lowers the cover.
 */
#include "progression/LevelFailedDialog.h"

#include <vector>

#include "army/Board.h"
#include "army/Squad.h"
#include "army/UnitDragDrop.h"
#include "army/UnitSpawner.h"
#include "battle/References.h"
#include "persistence/Storage.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progression/FloatFormat.h"
#include "shell/ScreenLoadTransition.h"

namespace ostrel {

void LevelFailedDialog::Fields(FieldVisitor& v) {
    v("MergeHint", MergeHint);
    v("BuyHint", BuyHint);
    v("ArrangeHint", ArrangeHint);
    v("_earnedText", _earnedText);
    v("_hintText", _hintText);
}

void LevelFailedDialog::Initialize(float earned) {
    if (Text* label = _earnedText.Get()) label->SetText(FloatFormat::General(earned));
    _hint = HintFor(FindObjectOfType<UnitSpawner>());
    if (Text* label = _hintText.Get()) label->SetText(HintText(_hint));
}

LevelFailedDialog::Hint LevelFailedDialog::HintFor(const UnitSpawner* spawner) {
    const std::vector<Squad*> squads = References::GetPlayerAliveSquads();
    for (const Squad* a : squads)
        for (const Squad* b : squads)
            if (UnitDragDrop::CanMerge(a, b)) return Hint::Merge;
    const Board* board = spawner ? spawner->Board.Get() : nullptr;
    // A board that is not null implies a spawner that is not null, so Cost() is reached only when
    // both exist.
    if (board && board->GetFreeSlot() && Storage::Money.Value() >= spawner->Cost()) return Hint::Buy;
    return Hint::Arrange;
}

const std::string& LevelFailedDialog::HintText(Hint hint) const {
    switch (hint) {
    case Hint::Merge:
        return MergeHint;
    case Hint::Buy:
        return BuyHint;
    case Hint::Arrange:
        break;
    }
    return ArrangeHint;
}

void LevelFailedDialog::InAnimationEnded() {
    BaseDialog::InAnimationEnded();
    OnDialogFullyShownEvent.Invoke();
}

void LevelFailedDialog::ContinueClicked() {
    if (_continued) return; // one cover per dialog, however often the button is pressed
    _continued = true;
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    // The dialog may be gone before the delay ends, so the callback holds a Ref and checks it
    // instead of capturing this.
    Ref<LevelFailedDialog> self = this;
    Tween::Sequence()
        .InsertCallback(0.4f,
                        [self] {
                            if (LevelFailedDialog* dialog = self.Get()) dialog->Hide(false);
                        })
        .InsertCallback(1.0f, [] {
            if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Hide();
        });
}

} // namespace ostrel

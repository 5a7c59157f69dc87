/*
 * Hides the defeat dialog behind a screen cover, on a timed sequence that outlives the click
 * handler.
 */
#include "progression/LevelFailedDialog.h"

#include "platform/tween/Tween.h"
#include "shell/ScreenLoadTransition.h"

namespace ostrel {

void LevelFailedDialog::ContinueClicked() {
    if (ScreenLoadTransition* cover = ScreenLoadTransition::Instance()) cover->Show();
    // The callbacks run after this method has returned, so they look the dialog up again through a
    // Ref and skip the hide when it yields null.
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

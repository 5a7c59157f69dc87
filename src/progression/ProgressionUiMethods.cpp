/*
 * Binds method names used by content to member functions of the dialogs and key classes. The
 * strings are the contract: a C++ method can be renamed freely while its string stays the same.
 */
#include "progression/ProgressionUiMethods.h"

#include "platform/ui/UIMethods.h"
#include "progression/KeyBubble.h"
#include "progression/KeyPanel.h"
#include "progression/LevelFailedDialog.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionUiMethods() {
    // "ContinueClicked" is registered for three dialog classes, so the class given as template
    // argument is what tells the entries apart.
    UIMethods::Register<VictoryDialog>("ContinueClicked", &VictoryDialog::ContinueClicked);
    UIMethods::Register<VictoryDialog>("MultiplyRewardWithAdClicked",
                                       &VictoryDialog::MultiplyRewardWithAdClicked);
    UIMethods::Register<LevelFailedDialog>("ContinueClicked", &LevelFailedDialog::ContinueClicked);
    UIMethods::Register<OpenChestDialog>("OpenChestClicked", &OpenChestDialog::OpenChestClicked);
    UIMethods::Register<OpenChestDialog>("ContinueClicked", &OpenChestDialog::ContinueClicked);
    UIMethods::Register<KeyPanel>("Animate", &KeyPanel::Animate);
    UIMethods::Register<KeyBubble>("OnButtonClicked", &KeyBubble::OnButtonClicked);
}

} // namespace ostrel

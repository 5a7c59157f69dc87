#include "progression/ProgressionUiMethods.h"

#include "platform/ui/UIMethods.h"
#include "progression/LevelFailedDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionUiMethods() {
    UIMethods::Register<VictoryDialog>("ContinueClicked", &VictoryDialog::ContinueClicked);
    UIMethods::Register<VictoryDialog>("MultiplyRewardWithAdClicked",
                                       &VictoryDialog::MultiplyRewardWithAdClicked);
    UIMethods::Register<LevelFailedDialog>("ContinueClicked", &LevelFailedDialog::ContinueClicked);
}

} // namespace ostrel

#include "progression/ProgressionUiMethods.h"

#include "platform/ui/UIMethods.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionUiMethods() {
    UIMethods::Register<VictoryDialog>("ContinueClicked", &VictoryDialog::ContinueClicked);
    UIMethods::Register<OpenChestDialog>("CloseClicked", &OpenChestDialog::CloseClicked);
}

} // namespace ostrel

#include "progression/ProgressionUiMethods.h"

#include "platform/ui/UIMethods.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionUiMethods() {
    UIMethods::Register<VictoryDialog>("ContinueClicked", &VictoryDialog::ContinueClicked);
}

} // namespace ostrel

/*
 * Makes the dialog framework reachable by name: first the component classes, then the methods that
 * UI content can call on them.
 */
#include "shell/DialogTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"
#include "shell/DialogBackground.h"
#include "shell/DialogMgr.h"
#include "shell/ScreenLoadTransition.h"

namespace ostrel {

void RegisterDialogTypes() {
    TypeRegistry::RegisterComponent<DialogMgr>();
    TypeRegistry::RegisterComponent<DialogBackground>();
    TypeRegistry::RegisterComponent<ScreenLoadTransition>();
    UIMethods::Register<DialogBackground>("OnBackgroundClicked", &DialogBackground::OnBackgroundClicked);
    // The extra bool is the argument type Hide takes; the other methods here are registered
    // without one.
    UIMethods::Register<BaseDialog, bool>("Hide", &BaseDialog::Hide);
    UIMethods::Register<ScreenLoadTransition>("Show", &ScreenLoadTransition::Show);
    UIMethods::Register<ScreenLoadTransition>("Hide", &ScreenLoadTransition::Hide);
}

} // namespace ostrel

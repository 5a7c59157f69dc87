/*
 * Binds the names that buttons in content use to methods of the battlefield and the view switcher;
 * these strings must match the content.
 */
#include "battle/BattleUiMethods.h"

#include "battle/Battlefield.h"
#include "battle/ViewSwitcher.h"
#include "platform/ui/UIMethods.h"

namespace ostrel {

void RegisterBattleUiMethods() {
    UIMethods::Register<Battlefield>("StartBattle", &Battlefield::StartBattle);
    UIMethods::Register<ViewSwitcher>("ToggleInventoryView", &ViewSwitcher::ToggleInventoryView);
    UIMethods::Register<ViewSwitcher>("ShowBattlefieldView", &ViewSwitcher::ShowBattlefieldView);
}

} // namespace ostrel

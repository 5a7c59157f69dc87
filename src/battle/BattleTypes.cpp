#include "battle/BattleTypes.h"

#include "battle/Battlefield.h"
#include "battle/BattlefieldView.h"
#include "battle/References.h"
#include "battle/StatVariable.h"
#include "battle/UnitController.h"
#include "battle/UnitData.h"
#include "battle/ViewSwitcher.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

void RegisterBattleTypes() {
    TypeRegistry::RegisterComponent<References>();
    TypeRegistry::RegisterComponent<Battlefield>();
    TypeRegistry::RegisterComponent<BattlefieldView>();
    TypeRegistry::RegisterComponent<ViewSwitcher>();
    TypeRegistry::RegisterComponent<UnitController>();
    TypeRegistry::RegisterComponent<UnitData>();
    TypeRegistry::RegisterComponent<StatVariable>();
}

void ResetBattleStatics() {
    References::ResetStatics();
    Battlefield::ResetStatics();
    ViewSwitcher::ResetStatics();
}

} // namespace ostrel

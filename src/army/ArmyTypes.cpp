#include "army/ArmyTypes.h"

#include "army/Board.h"
#include "army/FormationOneToFour.h"
#include "army/FormationOneToNine.h"
#include "army/FormationSingle.h"
#include "army/FormationThreeToNine.h"
#include "army/GameplaySimulation.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "platform/core/TypeRegistry.h"

namespace ostrel {

void RegisterArmyTypes() {
    TypeRegistry::RegisterComponent<Squad>();
    TypeRegistry::RegisterComponent<Slot>();
    TypeRegistry::RegisterComponent<Board>();
    TypeRegistry::RegisterComponent<GameplaySimulation>();
    TypeRegistry::RegisterAsset<FormationSingle>();
    TypeRegistry::RegisterAsset<FormationOneToFour>();
    TypeRegistry::RegisterAsset<FormationOneToNine>();
    TypeRegistry::RegisterAsset<FormationThreeToNine>();
}

} // namespace ostrel

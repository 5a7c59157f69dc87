/*
 * Enters the army's components, its rule and formation assets and its button methods in the
 * engine's registries, under which content finds them by name. One function does all of it, and it
 * has to run before content that uses these names is loaded.
 */
#include "army/ArmyTypes.h"

#include "army/ArmyRules.h"
#include "army/Board.h"
#include "army/Controls.h"
#include "army/FormationOneToFour.h"
#include "army/FormationOneToNine.h"
#include "army/FormationSingle.h"
#include "army/FormationThreeToNine.h"
#include "army/GameplaySimulation.h"
#include "army/Inventory.h"
#include "army/InventoryItemUI.h"
#include "army/InventoryUnitSelector.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "army/SquadLevelBadge.h"
#include "army/Tutorial.h"
#include "army/TutorialHand.h"
#include "army/UnitBoughtDialog.h"
#include "army/UnitDragDrop.h"
#include "army/UnitSpawner.h"
#include "army/UnitSpawnerView.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"

namespace ostrel {

// A new army component or asset class that content is to name needs its own line here; defining
// the class does not register it.
void RegisterArmyTypes() {
    TypeRegistry::RegisterComponent<Squad>();
    TypeRegistry::RegisterComponent<SquadLevelBadge>();
    TypeRegistry::RegisterComponent<Tutorial>();
    TypeRegistry::RegisterComponent<TutorialHand>();
    TypeRegistry::RegisterComponent<Slot>();
    TypeRegistry::RegisterComponent<Board>();
    TypeRegistry::RegisterComponent<GameplaySimulation>();
    TypeRegistry::RegisterComponent<Controls>();
    TypeRegistry::RegisterComponent<UnitSpawner>();
    TypeRegistry::RegisterComponent<UnitSpawnerView>();
    TypeRegistry::RegisterComponent<UnitBoughtDialog>();
    TypeRegistry::RegisterComponent<UnitDragDrop>();
    TypeRegistry::RegisterComponent<Inventory>();
    TypeRegistry::RegisterComponent<InventoryItemUI>();
    TypeRegistry::RegisterComponent<InventoryUnitSelector>();
    // Assets go through a call of their own, because they are loaded as shared data and not
    // attached to an object in a scene.
    TypeRegistry::RegisterAsset<ArmyRules>();
    TypeRegistry::RegisterAsset<FormationSingle>();
    TypeRegistry::RegisterAsset<FormationOneToFour>();
    TypeRegistry::RegisterAsset<FormationOneToNine>();
    TypeRegistry::RegisterAsset<FormationThreeToNine>();

    // What the army's buttons in content call by name.
    UIMethods::Register<UnitSpawner>("OnBuyUnitClicked",
                                     static_cast<void (UnitSpawner::*)()>(&UnitSpawner::OnBuyUnitClicked));
    // The quoted name is what a button in content refers to, so renaming the C++ method must leave
    // the string alone or change the content with it. The cast in the entry above fixes the
    // signature to the one without arguments.
    UIMethods::Register<UnitBoughtDialog>("ContinueClicked", &UnitBoughtDialog::ContinueClicked);
    UIMethods::Register<UnitBoughtDialog>("OpenAnotherOneClicked", &UnitBoughtDialog::OpenAnotherOneClicked);
    UIMethods::Register<InventoryItemUI>("OnClicked", &InventoryItemUI::OnClicked);
}

} // namespace ostrel

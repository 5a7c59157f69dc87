#include "progression/ProgressionTypes.h"

#include "platform/core/TypeRegistry.h"
#include "progression/CardsMgr.h"
#include "progression/CurrencyMainPanel.h"
#include "progression/EnemyGenerator.h"
#include "progression/FloatVariable.h"
#include "progression/LevelFailedDialog.h"
#include "progression/Money.h"
#include "progression/MoneyEarnedThisBattleView.h"
#include "progression/MoneyView.h"
#include "progression/OpenChestDialog.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionTypes() {
    TypeRegistry::RegisterComponent<CardsMgr>();
    TypeRegistry::RegisterComponent<EnemyGenerator>();
    TypeRegistry::RegisterComponent<Money>();
    TypeRegistry::RegisterComponent<MoneyView>();
    TypeRegistry::RegisterComponent<MoneyEarnedThisBattleView>();
    TypeRegistry::RegisterComponent<CurrencyMainPanel>();
    TypeRegistry::RegisterComponent<VictoryDialog>();
    TypeRegistry::RegisterComponent<OpenChestDialog>();
    TypeRegistry::RegisterComponent<LevelFailedDialog>();
    TypeRegistry::RegisterAsset<FloatVariable>();
}

void ResetProgressionStatics() {
    Money::ResetStatics();
    VictoryDialog::OnDialogFullyShownEvent.Clear();
    OpenChestDialog::OnDialogFullyShownEvent.Clear();
    OpenChestDialog::OnDialogRequestedEvent.Clear();
}

} // namespace ostrel

/*
 * Ties the progression classes to the registries through which content finds them by name. The one
 * function registers the components first, then the button methods of DeveloperPanel, then the
 * asset types. It only fills registries and creates no component or asset itself, so it has to run
 * before content that names these classes is loaded.
 */
#include "progression/ProgressionTypes.h"

#include "persistence/Storage.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UIMethods.h"
#include "progression/BG.h"
#include "progression/CardsMgr.h"
#include "progression/CurrencyMainPanel.h"
#include "progression/DeveloperPanel.h"
#include "progression/EnemyGenerator.h"
#include "progression/FloatVariable.h"
#include "progression/KeyBubble.h"
#include "progression/KeyCollectible.h"
#include "progression/KeyPanel.h"
#include "progression/LevelFailedDialog.h"
#include "progression/LevelTextView.h"
#include "progression/Money.h"
#include "progression/MoneyEarnedThisBattleView.h"
#include "progression/MoneyView.h"
#include "progression/OpenChestDialog.h"
#include "progression/PlayerShopPreviewPlatform.h"
#include "progression/ProgressionPanel.h"
#include "progression/ProgressionPanelEntry.h"
#include "progression/ProgressionRules.h"
#include "progression/SkinPreview_ActiveInactive.h"
#include "progression/ThemeChanger.h"
#include "progression/VictoryDialog.h"

namespace ostrel {

void RegisterProgressionTypes() {
    // The template arguments need complete types, hence an include above for each class. A new
    // progression component needs both its include and a line here before content can name it.
    TypeRegistry::RegisterComponent<CardsMgr>();
    TypeRegistry::RegisterComponent<EnemyGenerator>();
    TypeRegistry::RegisterComponent<Money>();
    TypeRegistry::RegisterComponent<MoneyView>();
    TypeRegistry::RegisterComponent<MoneyEarnedThisBattleView>();
    TypeRegistry::RegisterComponent<CurrencyMainPanel>();
    TypeRegistry::RegisterComponent<VictoryDialog>();
    TypeRegistry::RegisterComponent<OpenChestDialog>();
    TypeRegistry::RegisterComponent<LevelFailedDialog>();
    TypeRegistry::RegisterComponent<KeyPanel>();
    TypeRegistry::RegisterComponent<KeyBubble>();
    TypeRegistry::RegisterComponent<KeyCollectible>();
    TypeRegistry::RegisterComponent<LevelTextView>();
    TypeRegistry::RegisterComponent<ProgressionPanel>();
    TypeRegistry::RegisterComponent<ProgressionPanelEntry>();
    TypeRegistry::RegisterComponent<ThemeChanger>();
    TypeRegistry::RegisterComponent<BG>();
    TypeRegistry::RegisterComponent<SkinPreview_ActiveInactive>();
    TypeRegistry::RegisterComponent<PlayerShopPreviewPlatform>();
    TypeRegistry::RegisterComponent<DeveloperPanel>();
    // The string is the name content uses, and the compiler does not compare it with the method.
    // Renaming the method must leave the string alone unless the content changes with it.
    UIMethods::Register<DeveloperPanel>("Dev_LevelDown", &DeveloperPanel::Dev_LevelDown);
    UIMethods::Register<DeveloperPanel>("Dev_LevelUp", &DeveloperPanel::Dev_LevelUp);
    UIMethods::Register<DeveloperPanel>("Dev_NextTheme", &DeveloperPanel::Dev_NextTheme);
    // Assets are registered apart from components because they are shared data:
    // MoneyEarnedThisBattleView, for example, refers to a FloatVariable instead of owning one.
    TypeRegistry::RegisterAsset<FloatVariable>();
    TypeRegistry::RegisterAsset<ProgressionRules>();
}

} // namespace ostrel

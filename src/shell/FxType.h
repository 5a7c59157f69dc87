#pragma once
#include "platform/core/EnumTable.h"

namespace ostrel {

/// The game's sound effects. Each one's clip is the asset "Sounds/FX/" + its name exactly as
/// written here; NONE is never played.
OSTREL_ENUM(FxType, NONE, DOUBLE_COINS, FAIL, MONEY_COUNTER, PROGRESS_TICK, SHOP_TICK, SHOP_WIN,
            SKIN_UNLOCK_LEVELCOMPLETED, WHOOSH, WIN, GIFT_PROGRESS_COMPLETE, CHEST_OPEN, CHEST_OPEN_BIGPRIZE,
            OPEN_CHEST_DIALOG, COLLECT_COIN, BOMB_MISSILE, BOMB_HIT, MONEY_COUNTER_SHORT,
            BUILDER_COLLECT_COIN, BUILDER_BUILD_BUILDING, PurchaseSuccess, PurchaseFail, BattleStartHorn,
            VictoryCheering, VictoryFanfares, MergeSound, UnitFinishSpawn)

} // namespace ostrel

/*
 * Ties the pacing values to their content fields and supplies built-in ones when no asset is
 * loaded.
 */
#include "battle/BattleRules.h"

namespace ostrel {

void BattleRules::Fields(FieldVisitor& v) {
    v.NonNegative("VictoryDialogDelay", VictoryDialogDelay);
    v.NonNegative("DefeatReloadDelay", DefeatReloadDelay);
    v("ChestEveryLevels", ChestEveryLevels);
    // ChestAt takes a remainder by this value, so it must not be 0.
    v.Require("ChestEveryLevels", ChestEveryLevels >= 1, "must be 1 or more");
}

const BattleRules& BattleRules::Get() {
    if (const BattleRules* loaded = Instance()) return *loaded;
    // Static, so the returned reference stays valid.
    static const BattleRules builtIn;
    return builtIn;
}

} // namespace ostrel

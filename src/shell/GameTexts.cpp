/*
 * Binds the player's texts to their asset fields and serves them with a built-in fallback, filling
 * in numbers and looking up rarity names.
 */
#include "shell/GameTexts.h"

namespace ostrel {

void GameTexts::Fields(FieldVisitor& v) {
    v("SlotsFull", SlotsFull);
    v("NotEnoughMoney", NotEnoughMoney);
    v("BoardFull", BoardFull);
    v("LastUnit", LastUnit);
    v("BarracksFull", BarracksFull);
    v("NewUnit", NewUnit);
    v("DuplicateUpgraded", DuplicateUpgraded);
    v("DuplicateNeedMore", DuplicateNeedMore);
    v("DuplicateMaxLevel", DuplicateMaxLevel);
    v("SquadLevel", SquadLevel);
    v("BattlefieldLevel", BattlefieldLevel);
    v("Rarities", Rarities);
    v.Require("Rarities", Rarities.size() == 4, "must name the four rarities, Common first");
    v("KillMoneyPrefix", KillMoneyPrefix);
}

const GameTexts& GameTexts::Get() {
    // Looked up on every call, so an asset loaded later replaces the built-in texts, which are
    // constructed once on first need.
    if (const GameTexts* loaded = Instance()) return *loaded;
    static const GameTexts builtIn;
    return builtIn;
}

std::string GameTexts::Format(const std::string& text, long long value) {
    std::string out = text;
    // The 3 is the length of "{0}": "Level {0}" with 7 gives "Level 7".
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

std::string GameTexts::RarityName(int index) const {
    // With the four built-in names, 3 gives "Legendary", while -1 and 4 give an empty string.
    return index >= 0 && static_cast<size_t>(index) < Rarities.size() ? Rarities[static_cast<size_t>(index)]
                                                                      : std::string();
}

} // namespace ostrel

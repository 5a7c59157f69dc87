/*
 * Lists a unit kind's data for the editor and looks up its rarity text.
 */
#include "battle/UnitData.h"

#include "shell/GameTexts.h"

namespace ostrel {

void UnitData::Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Description", Description);
    v("Rarity", Rarity);
    v("Sprite", Sprite);
    v("KillMoney", KillMoney);
    v("AttackSounds", AttackSounds);
}

std::string UnitData::GetRarity() const {
    // The enum's number selects the name, so Epic asks for 2.
    return GameTexts::Get().RarityName(static_cast<int>(Rarity));
}

} // namespace ostrel

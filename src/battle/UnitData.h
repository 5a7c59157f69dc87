#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/UnitRarity.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace ostrel {

/// What the player is told about a unit kind, and what an enemy of the kind pays when it dies.
class UnitData : public Component {
public:
    /// Display name of the kind.
    std::string Name;
    /// One line about the kind, for the unit-bought dialog.
    std::string Description;
    /// The card's rarity.
    UnitRarity Rarity = UnitRarity::Common;
    /// The kind's card picture.
    Ref<ostrel::Sprite> Sprite;
    /// Money paid when an enemy of this kind dies.
    int32_t KillMoney = 10;
    /// Played by the battle sounds; content gives at least one.
    std::vector<Ref<AudioClip>> AttackSounds;

    /// Editor fields of the same names.
    void Fields(FieldVisitor& v) override;

    /// The rarity's name: "Common", "Rare", "Epic" or "Legendary".
    std::string GetRarity() const;
};

} // namespace ostrel

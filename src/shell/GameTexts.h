#pragma once
#include <string>
#include <vector>

#include "shell/SingletonAsset.h"

namespace ostrel {

/// Every text the player reads that the code puts together (assets/rules/Texts): the refusals, the
/// chest's card texts, the level captions, the rarity names and the kill coin's prefix. "{0}" in a text
/// stands for the number the code fills in. Without a loaded asset the built-in texts below serve.
class GameTexts : public SingletonAsset<GameTexts> {
public:
    std::string SlotsFull = "Slots full!";
    std::string NotEnoughMoney = "Not enough money!";
    std::string BoardFull = "Board is full!";
    std::string LastUnit = "You can't hide your last unit";
    std::string BarracksFull = "Your barracks are full";
    std::string NewUnit = "New Unit!";
    std::string DuplicateUpgraded = "Duplicate!\nUnit upgraded!";
    std::string DuplicateNeedMore = "Duplicate!\nNeed {0} more to upgrade";
    std::string DuplicateMaxLevel = "Duplicate!\nMax level reached!";
    /// A squad's level as the player counts it (the stored level + 1).
    std::string SquadLevel = "Level {0}";
    /// The battlefield level as stored.
    std::string BattlefieldLevel = "LEVEL {0}";
    /// The names of the four rarities, Common first.
    std::vector<std::string> Rarities = {"Common", "Rare", "Epic", "Legendary"};
    /// Before the kill money on the coin above a killed enemy.
    std::string KillMoneyPrefix = "+";

    /// Editor fields named as the members.
    void Fields(FieldVisitor& v) override;

    /// The loaded texts, or the built-in ones.
    static const GameTexts& Get();
    /// `text` with its first "{0}" replaced by `value` (unchanged when it has none).
    static std::string Format(const std::string& text, long long value);
    /// The name of rarity `index`, or "" past the list.
    std::string RarityName(int index) const;
};

} // namespace ostrel

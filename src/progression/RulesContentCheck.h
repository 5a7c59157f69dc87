#pragma once
#include <string>

namespace ostrel {

class ResourceStore;

/// What the designer's rules in content must hold together, checked once the content has loaded:
/// at most one of each rules asset (ProgressionRules, ArmyRules, BattleRules, GameTexts; without one its
/// built-in rules serve); the enemy pool, its
/// last kind and the fixed armies of enemy kinds, each fixed squad at a level its formation fills;
/// squad-level bounds that leave a level to draw at every battlefield level and stay within a
/// formation of nine; chest rewards, the first card, the fixed purchases and the starting kind of the
/// player's kinds; the fire bolts' burn and the frost missiles' freeze stated on each projectile
/// template, the one place they are set; and a "{0}" in each text that shows a number.
class RulesContentCheck {
public:
    /// One line per problem, "file: /json/pointer: what is wrong" (empty when all is well).
    static std::string Rules(const ResourceStore& resources);
};

} // namespace ostrel

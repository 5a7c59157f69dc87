#pragma once
#include <string>

namespace ostrel {

class ResourceStore;

/// What the battle cannot do without in the unit templates, checked once the content has loaded so a
/// bad kind stops the game at start-up instead of failing quietly in the middle of a battle.
class BattleContentCheck {
public:
    /// One line per problem, "path: what is wrong" (empty when all is well): a unit template without
    /// display data, or whose attack sounds are empty or name a missing clip.
    static std::string UnitTemplates(const ResourceStore& resources);
};

} // namespace ostrel

#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One unit at the squad's centre, whatever the level: every level gives the first row of Levels.
class FormationSingle : public UnitFormation {
public:
    /// Starts with one unit at the centre.
    FormationSingle();
    /// The first row of Levels, at every level (negative ones included).
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

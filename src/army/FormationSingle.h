#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One unit at the squad's centre, whatever the level.
class FormationSingle : public UnitFormation {
public:
    /// The unit positions of a squad of `level` in this formation.
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

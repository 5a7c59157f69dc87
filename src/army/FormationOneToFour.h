#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One to four units (levels 0 to 3); the four-unit square has no centre unit.
class FormationOneToFour : public UnitFormation {
public:
    /// The unit positions of a squad of `level` in this formation.
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

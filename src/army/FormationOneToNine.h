#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One to nine units (levels 0 to 8), filling a three-by-three grid.
class FormationOneToNine : public UnitFormation {
public:
    /// The unit positions of a squad of `level` in this formation.
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

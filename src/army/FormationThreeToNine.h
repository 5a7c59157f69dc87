#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// Three, five, seven or nine units (levels 0 to 3).
class FormationThreeToNine : public UnitFormation {
public:
    /// The unit positions of a squad of `level` in this formation.
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

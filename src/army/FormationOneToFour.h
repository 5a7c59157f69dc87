#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One to four units (levels 0 to 3); the four-unit square has no centre unit.
class FormationOneToFour : public UnitFormation {
public:
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

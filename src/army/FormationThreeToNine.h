#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// Three, five, seven or nine units (levels 0 to 3).
class FormationThreeToNine : public UnitFormation {
public:
    std::vector<glm::vec3> GetOffsets(int level) const override;
};

} // namespace ostrel

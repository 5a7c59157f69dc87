#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// Three, five, seven or nine units (levels 0 to 3).
class FormationThreeToNine : public UnitFormation {
public:
    /// Starts with this formation's own table of levels.
    FormationThreeToNine();
};

} // namespace ostrel

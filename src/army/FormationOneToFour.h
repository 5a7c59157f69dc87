#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One to four units (levels 0 to 3); the four-unit square has no centre unit.
class FormationOneToFour : public UnitFormation {
public:
    /// Starts with this formation's own table of levels.
    FormationOneToFour();
};

} // namespace ostrel

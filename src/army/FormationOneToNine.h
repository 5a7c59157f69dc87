#pragma once
#include "army/UnitFormation.h"

namespace ostrel {

/// One to nine units (levels 0 to 8), filling a three-by-three grid.
class FormationOneToNine : public UnitFormation {
public:
    /// Starts with this formation's own table of levels.
    FormationOneToNine();
};

} // namespace ostrel

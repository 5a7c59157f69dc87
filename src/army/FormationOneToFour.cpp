/*
 * Fills the inherited Levels table with hand-placed cells for one to four units.
 */
#include "army/FormationOneToFour.h"

namespace ostrel {

FormationOneToFour::FormationOneToFour() {
    Levels = {
        {{0, 0}},
        {{1, 0}, {-1, 0}},
        {{0, 1}, {1, -1}, {-1, -1}},
        {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}},
    };
}

} // namespace ostrel

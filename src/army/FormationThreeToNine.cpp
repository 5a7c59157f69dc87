/*
 * Fills the inherited Levels table; row n holds 2n + 3 cells, so level 2 gives seven units.
 */
#include "army/FormationThreeToNine.h"

namespace ostrel {

FormationThreeToNine::FormationThreeToNine() {
    Levels = {
        {{0, 0}, {1, 0}, {-1, 0}},
        {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}},
        {{0, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}},
        {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}},
    };
}

} // namespace ostrel

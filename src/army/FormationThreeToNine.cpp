/*
 * Looks up a fixed list of unit offsets by level, two more units each step: 3, 5, 7, 9.
 */
#include "army/FormationThreeToNine.h"

namespace ostrel {

std::vector<glm::vec3> FormationThreeToNine::GetOffsets(int level) const {
    switch (level) {
    case 0:
        return {At(0, 0), At(1, 0), At(-1, 0)};
    case 1:
        return {At(0, 0), At(1, 0), At(-1, 0), At(0, 1), At(0, -1)};
    case 2:
        return {At(0, 0), At(0, 1), At(0, -1), At(1, 1), At(-1, 1), At(1, -1), At(-1, -1)};
    case 3:
        return {At(0, 0), At(1, 0),  At(-1, 0), At(0, 1),  At(0, -1),
                At(1, 1), At(-1, 1), At(1, -1), At(-1, -1)};
    // A level outside 0 to 3 gets no positions.
    default:
        return {};
    }
}

} // namespace ostrel

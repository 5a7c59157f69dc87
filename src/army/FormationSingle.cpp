/*
 * Puts one unit on the squad's centre, ignoring the level.
 */
#include "army/FormationSingle.h"

namespace ostrel {

std::vector<glm::vec3> FormationSingle::GetOffsets(int level) const {
    (void)level;
    return {At(0, 0)};
}

} // namespace ostrel

/*
 * Answers every level with the one centred row of its table.
 */
#include "army/FormationSingle.h"

namespace ostrel {

FormationSingle::FormationSingle() {
    Levels = {{{0, 0}}};
}

std::vector<glm::vec3> FormationSingle::GetOffsets(int level) const {
    (void)level;
    return Row(0);
}

} // namespace ostrel

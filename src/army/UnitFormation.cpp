/*
 * Scales the steps of one table row by the two spacings to get unit positions on the ground; a
 * level without a row gives an empty list.
 */
#include "army/UnitFormation.h"

namespace ostrel {

void UnitFormation::Fields(FieldVisitor& v) {
    v.InRange("XOffset", XOffset, -100, 100);
    v.InRange("YOffset", YOffset, -100, 100);
    v("Levels", Levels);
}

std::vector<glm::vec3> UnitFormation::GetOffsets(int level) const {
    return Row(level);
}

std::vector<glm::vec3> UnitFormation::Row(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Levels.size()) return {};
    std::vector<glm::vec3> offsets;
    // With XOffset 2 and YOffset 3, steps [-1, 2] become (-2, 0, 6).
    for (const glm::vec2& steps : Levels[static_cast<size_t>(index)])
        offsets.emplace_back(steps.x * XOffset, 0.0f, steps.y * YOffset);
    return offsets;
}

} // namespace ostrel

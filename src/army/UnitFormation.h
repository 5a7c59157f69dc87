#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Asset.h"

namespace ostrel {

/// A shared data asset that turns a squad level into the local positions of the squad's units, in
/// the order the units are created. Offsets lie on the ground (height 0): sideways by multiples of
/// XOffset and along the local depth axis by multiples of YOffset.
class UnitFormation : public Asset {
public:
    /// Sideways spacing between units.
    float XOffset = 0;
    /// Front-to-back spacing, on the local depth axis.
    float YOffset = 0;

    /// Editor fields "XOffset" and "YOffset".
    void Fields(FieldVisitor& v) override;

    /// The unit positions of a squad of `level` (a new list; empty for a level the formation has no
    /// row for).
    virtual std::vector<glm::vec3> GetOffsets(int level) const = 0;

protected:
    /// One offset `x` steps sideways and `y` steps deep.
    glm::vec3 At(int x, int y) const {
        return {static_cast<float>(x) * XOffset, 0, static_cast<float>(y) * YOffset};
    }
};

} // namespace ostrel

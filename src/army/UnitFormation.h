#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Asset.h"

namespace ostrel {

/// A shared data asset that turns a squad level into the local positions of the squad's units, in
/// the order the units are created. Offsets lie on the ground (height 0): sideways by multiples of
/// XOffset and along the local depth axis by multiples of YOffset. Where each unit stands is the
/// asset's `Levels` table: per squad level from 0, the [sideways, deep] steps of each unit in order;
/// each kind of formation starts with its own table, which the content states.
class UnitFormation : public Asset {
public:
    /// Sideways spacing between units.
    float XOffset = 0;
    /// Front-to-back spacing, on the local depth axis.
    float YOffset = 0;
    /// Per squad level from 0: each unit's [sideways, deep] steps, in the order the units are made.
    std::vector<std::vector<glm::vec2>> Levels;

    /// Editor fields "XOffset", "YOffset" and "Levels".
    void Fields(FieldVisitor& v) override;

    /// The unit positions of a squad of `level` (a new list; empty for a level the table has no row
    /// for).
    virtual std::vector<glm::vec3> GetOffsets(int level) const;

protected:
    /// The positions of row `index` of Levels (empty past the table).
    std::vector<glm::vec3> Row(int index) const;
};

} // namespace ostrel

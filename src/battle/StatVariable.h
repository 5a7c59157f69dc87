#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/StatType.h"
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace ostrel {

/// One statistic of a unit template by level: the value at level 0, 1, 2, ...
class StatVariable : public Component {
public:
    /// Display name of the statistic.
    std::string Name;
    /// Icon of the statistic.
    Ref<ostrel::Sprite> Sprite;
    /// Which statistic this is.
    ostrel::StatType StatType = ostrel::StatType::HP;
    /// The value at level 0, 1, 2, ...; content gives at least one.
    std::vector<float> Values;
    /// The value at which a display slider is full.
    int32_t SliderMaxValue = 100;

    /// Editor fields of the same names.
    void Fields(FieldVisitor& v) override;

    /// The value at `level`: a negative level reads level 0, a level past the table its last entry.
    /// An empty table is a content error: one log line and 0.
    float GetValue(int level) const;
};

} // namespace ostrel

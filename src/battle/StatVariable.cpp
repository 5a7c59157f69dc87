#include "battle/StatVariable.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ostrel {

void StatVariable::Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Sprite", Sprite);
    v("StatType", StatType);
    v("Values", Values);
    // Health above 0 (a unit with none is dead before it fights), damage and heal 0 or more, speed 0 or
    // more; none absurd.
    const bool hp = StatType == StatType::HP;
    const float most = StatType == StatType::Speed ? 100.0f : 1e6f;
    v.Require("Values",
              std::all_of(Values.begin(), Values.end(),
                          [&](float x) { return (hp ? x > 0 : x >= 0) && x <= most; }),
              std::string(hp ? "health values must be above 0" : "values must not be negative") +
                  " and at most " + (StatType == StatType::Speed ? "100" : "1000000"));
    v.NonNegative("SliderMaxValue", SliderMaxValue);
}

float StatVariable::GetValue(int level) const {
    if (Values.empty()) {
        Log::Error("StatVariable \"" + Name + "\" on " + GetName() + " has no values");
        return 0;
    }
    // Must come before the cast below, which would turn -1 into a huge index and so give the last
    // value instead of the first.
    if (level < 0) level = 0;
    if (static_cast<size_t>(level) >= Values.size()) return Values.back();
    return Values[static_cast<size_t>(level)];
}

} // namespace ostrel

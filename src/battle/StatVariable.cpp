/*
 * Looks a statistic up by level, clamping the level to the table.
 */
#include "battle/StatVariable.h"

#include "platform/core/Log.h"

namespace ostrel {

void StatVariable::Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Sprite", Sprite);
    v("StatType", StatType);
    v("Values", Values);
    v("SliderMaxValue", SliderMaxValue);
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

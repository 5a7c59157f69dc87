#pragma once
#include "platform/core/EnumTable.h"
#include "platform/navigation/NavCrowdSettings.h"

namespace ostrel {

/// The names content spells `NavAvoidance` values with ("Separation", "AvoidanceLow", ...).
inline const EnumTable& DescribeEnum(NavAvoidance) {
    static const EnumTable table("NavAvoidance", "Separation, AvoidanceLow, AvoidanceMedium, AvoidanceHigh");
    return table;
}

} // namespace ostrel

/*
 * Answers what the next purchase costs and whether its kind is fixed, from the number of purchases
 * completed, using the loaded asset or else a default-built one.
 */
#include "army/ArmyRules.h"

#include <algorithm>
#include <climits>

namespace ostrel {

void ArmyRules::FixedPurchase::Fields(FieldVisitor& v) {
    v.NonNegative("TimesBought", TimesBought);
    v("Kind", Kind);
}

void ArmyRules::Fields(FieldVisitor& v) {
    v.NonNegative("FirstCost", FirstCost);
    v.NonNegative("CostStep", CostStep);
    v("FixedPurchases", FixedPurchases);
    v("StartingKind", StartingKind);
}

const ArmyRules& ArmyRules::Get() {
    if (const ArmyRules* loaded = Instance()) return *loaded;
    static const ArmyRules builtIn;
    return builtIn;
}

// With the built-in values, 0 gives 10, 2 gives 2 * 30 + 10 = 70, and -3 counts as 0 and gives 10.
int32_t ArmyRules::CostAfter(int64_t timesBought) const {
    // A 32-bit count times a 32-bit step cannot overflow 64 bits; the result is then clamped.
    const int64_t cost = std::max<int64_t>(timesBought, 0) * CostStep + FirstCost;
    return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, INT32_MAX));
}

// The first entry with exactly this count wins; the pointer refers into FixedPurchases and lasts
// only while that list is unchanged.
const UnitType* ArmyRules::FixedKindAfter(int32_t timesBought) const {
    for (const FixedPurchase& fixed : FixedPurchases)
        if (fixed.TimesBought == timesBought) return &fixed.Kind;
    return nullptr;
}

} // namespace ostrel

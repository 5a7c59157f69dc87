#pragma once
#include <cstdint>
#include <vector>

#include "battle/UnitType.h"
#include "shell/SingletonAsset.h"

namespace ostrel {

/// The purchase rules and the starting army (assets/rules/Army): the price of the n-th purchase
/// (FirstCost + n × CostStep, n counted from 0), the purchases whose kind is fixed whatever the draw
/// gives (the second purchase of a game is an archer), and the kind of the squad a new game starts
/// with. Without a loaded asset the built-in values below serve.
class ArmyRules : public SingletonAsset<ArmyRules> {
public:
    /// A purchase whose kind is set: the one made when `TimesBought` purchases are completed.
    struct FixedPurchase {
        int32_t TimesBought = 0;
        UnitType Kind = UnitType::Infantry;
        void Fields(FieldVisitor& v);
    };

    /// Price of the first purchase.
    int32_t FirstCost = 10;
    /// What every completed purchase adds to the price.
    int32_t CostStep = 30;
    std::vector<FixedPurchase> FixedPurchases = {{1, UnitType::Archer}};
    /// The kind of the level-0 squad on a new game's empty board.
    UnitType StartingKind = UnitType::Infantry;

    /// Editor fields named as the members.
    void Fields(FieldVisitor& v) override;

    /// The loaded rules, or the built-in ones.
    static const ArmyRules& Get();
    /// Price of the purchase made after `timesBought` completed ones (a negative count prices as none;
    /// the price is kept within 32 bits, so a damaged counter never wraps to a price that pays).
    int32_t CostAfter(int64_t timesBought) const;
    /// The kind fixed for the purchase after `timesBought` completed ones, if any.
    const UnitType* FixedKindAfter(int32_t timesBought) const;
};

} // namespace ostrel

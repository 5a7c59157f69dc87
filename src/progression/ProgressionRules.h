#pragma once
#include <cstdint>
#include <vector>

#include "battle/UnitType.h"
#include "shell/SingletonAsset.h"

namespace ostrel {

/// The designer's rules of the levels and the cards (assets/rules/Progression): the card counts at
/// which a kind's card level rises and the level each step gives, the chest rewards fixed by level,
/// the kind every first chest gives, and the enemy generator's pool, squad-level bounds and fixed
/// armies. Without a loaded asset the built-in values below serve.
class ProgressionRules : public SingletonAsset<ProgressionRules> {
public:
    /// The card a chest gives on reaching `Level`, instead of the random draw.
    struct CardReward {
        int32_t Level = 0;
        UnitType Kind = UnitType::Infantry;
        void Fields(FieldVisitor& v);
    };
    /// An enemy kind that joins the generator's pool from level `FromLevel` on.
    struct PoolEntry {
        UnitType Kind = UnitType::Gloom;
        int32_t FromLevel = 0;
        void Fields(FieldVisitor& v);
    };
    /// From level `FromLevel` on (until the next entry), a bound is `Value`.
    struct LevelStep {
        int32_t FromLevel = 0;
        int32_t Value = 0;
        void Fields(FieldVisitor& v);
    };
    /// One squad of a fixed army; `SlotId` -1 puts it on the first free slot.
    struct ArmySquad {
        UnitType Kind = UnitType::Gloom;
        int32_t Level = 0;
        int32_t SlotId = -1;
        void Fields(FieldVisitor& v);
    };
    /// The hand-made army of one level, placed in order instead of the draw.
    struct FixedArmy {
        int32_t Level = 0;
        std::vector<ArmySquad> Squads;
        void Fields(FieldVisitor& v);
    };

    /// Card counts at which a kind reaches its next card level, rising.
    std::vector<int32_t> CardLevelSteps = {1, 3, 5, 9, 17};
    /// The card level reached at each step (as many as the steps; below the first step it is -1).
    std::vector<int32_t> CardLevels = {0, 1, 2, 3, 5};
    std::vector<CardReward> CardRewards = {{4, UnitType::Guard},
                                           {6, UnitType::Bomber},
                                           {12, UnitType::FireMage},
                                           {18, UnitType::IceMage},
                                           {24, UnitType::PriestMage}};
    /// The kind every chest gives while it is not unlocked, whatever else was chosen.
    UnitType FirstCardKind = UnitType::Archer;
    /// Enemy kinds in the order they are appended to the pool.
    std::vector<PoolEntry> EnemyPool = {{UnitType::Ghost, 4},      {UnitType::VampireBat, 8},
                                        {UnitType::Phantom, 14},   {UnitType::DogBowwow, 20},
                                        {UnitType::Toadstool, 27}, {UnitType::SkeletonMage, 36},
                                        {UnitType::EarthGolem, 42}};
    /// The kind appended last to every pool, whatever its power.
    UnitType EnemyFallbackKind = UnitType::Gloom;
    /// Lowest squad level drawn (inclusive), by level.
    std::vector<LevelStep> SquadLevelMin = {{0, 0},   {25, 1},  {40, 2},  {60, 3}, {85, 4},
                                            {115, 5}, {140, 6}, {180, 7}, {210, 8}};
    /// Bound above the squad levels drawn (exclusive), by level.
    std::vector<LevelStep> SquadLevelMax = {{0, 1},  {2, 2},  {14, 3}, {19, 4}, {26, 5},
                                            {31, 6}, {41, 7}, {51, 8}, {61, 9}};
    std::vector<FixedArmy> FixedArmies;

    ProgressionRules();
    /// Editor fields named as the members.
    void Fields(FieldVisitor& v) override;

    /// The loaded rules, or the built-in ones.
    static const ProgressionRules& Get();
    /// The card level of a kind holding `count` cards.
    int CardLevelFor(int32_t count) const;
    /// The reward fixed for reaching `level`, if any.
    const UnitType* CardRewardAt(int level) const;
    /// The bound of `steps` at `level` (the last entry whose FromLevel is at most `level`; `fallback`
    /// below the first).
    static int32_t StepAt(const std::vector<LevelStep>& steps, int level, int32_t fallback);
    /// The fixed army of `level`, if it has one.
    const FixedArmy* FixedArmyAt(int level) const;
};

} // namespace ostrel

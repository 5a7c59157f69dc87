/*
 * Holds the level and card tables, checks them as they are read and answers lookups on them.
 * Fields visits a table and then requires its shape. The lookups rely on that shape without
 * testing it again: steps must rise, because the scans keep the last entry that fits. Get chooses
 * between the loaded asset and one built-in instance, so callers need no null check.
 */
#include "progression/ProgressionRules.h"

#include <algorithm>

namespace ostrel {

namespace {

// Looks for a neighbouring pair that fails to rise, so equal values fail too: 1, 3, 3 is refused.
// An empty list passes, which is why the callers test for that themselves.
bool Rising(const std::vector<int32_t>& values) {
    return std::adjacent_find(values.begin(), values.end(), [](int32_t a, int32_t b) { return b <= a; }) ==
           values.end();
}

// Only FromLevel has to rise; Value may go either way. Starting at level 0 means StepAt finds an
// entry for any level from 0 up.
bool Rising(const std::vector<ProgressionRules::LevelStep>& steps) {
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].FromLevel <= steps[i - 1].FromLevel) return false;
    return !steps.empty() && steps.front().FromLevel == 0;
}

} // namespace

void ProgressionRules::CardReward::Fields(FieldVisitor& v) {
    v.NonNegative("Level", Level);
    v("Kind", Kind);
}

void ProgressionRules::PoolEntry::Fields(FieldVisitor& v) {
    v("Kind", Kind);
    v.NonNegative("FromLevel", FromLevel);
}

void ProgressionRules::LevelStep::Fields(FieldVisitor& v) {
    v.NonNegative("FromLevel", FromLevel);
    v.NonNegative("Value", Value);
}

void ProgressionRules::ArmySquad::Fields(FieldVisitor& v) {
    v("Kind", Kind);
    v.NonNegative("Level", Level);
    v("SlotId", SlotId);
    v.Require("SlotId", SlotId >= -1, "must be a slot Id or -1 (the first free slot)");
}

void ProgressionRules::FixedArmy::Fields(FieldVisitor& v) {
    v.NonNegative("Level", Level);
    v("Squads", Squads);
}

ProgressionRules::ProgressionRules() {
    using enum UnitType;
    // The third number of a squad is its SlotId, so the golem of level 4 stands on slot 10. The
    // other squads leave it at -1 and take free slots in the order listed, so reordering them
    // moves them.
    FixedArmies = {
        {4, {{EarthGolem, 0, 10}}},
        {24, {{Phantom, 3}, {Phantom, 3}, {Gloom, 1}, {Gloom, 1}, {Ghost, 3}, {VampireBat, 2}}},
        {48,
         {{Phantom, 3},
          {Phantom, 2},
          {Phantom, 3},
          {Phantom, 3},
          {Ghost, 3},
          {Ghost, 2},
          {DogBowwow, 5},
          {DogBowwow, 3},
          {EarthGolem, 2}}},
        {50,
         {{Phantom, 4},
          {Phantom, 4},
          {Phantom, 2},
          {SkeletonMage, 4},
          {SkeletonMage, 2},
          {VampireBat, 2},
          {DogBowwow, 4},
          {EarthGolem, 3},
          {EarthGolem, 2}}},
    };
}

void ProgressionRules::Fields(FieldVisitor& v) {
    v("CardLevelSteps", CardLevelSteps);
    v.Require("CardLevelSteps",
              !CardLevelSteps.empty() && CardLevelSteps.front() >= 1 && Rising(CardLevelSteps),
              "must be card counts from 1 up, each above the one before");
    v("CardLevels", CardLevels);
    // The sizes are compared with CardLevelSteps, so that list has to be visited first.
    v.Require("CardLevels",
              CardLevels.size() == CardLevelSteps.size() && !CardLevels.empty() && CardLevels.front() >= 0 &&
                  Rising(CardLevels),
              "must give one rising card level, from 0 up, per step of CardLevelSteps");
    v("CardRewards", CardRewards);
    v("FirstCardKind", FirstCardKind);
    v("EnemyPool", EnemyPool);
    v("EnemyFallbackKind", EnemyFallbackKind);
    v("SquadLevelMin", SquadLevelMin);
    v.Require("SquadLevelMin", Rising(SquadLevelMin),
              "must start at level 0, each step after the one before");
    v("SquadLevelMax", SquadLevelMax);
    v.Require("SquadLevelMax", Rising(SquadLevelMax),
              "must start at level 0, each step after the one before");
    v("FixedArmies", FixedArmies);
}

const ProgressionRules& ProgressionRules::Get() {
    if (const ProgressionRules* loaded = Instance()) return *loaded;
    // Built on the first call that finds no loaded asset, then kept until the program ends.
    static const ProgressionRules builtIn;
    return builtIn;
}

int ProgressionRules::CardLevelFor(int32_t count) const {
    // The last step reached wins: 9 to 16 cards give level 3 with the built-in lists, and 17 give
    // level 5. No cards leave it at -1.
    int level = -1;
    for (size_t i = 0; i < CardLevelSteps.size() && i < CardLevels.size(); ++i)
        if (count >= CardLevelSteps[i]) level = CardLevels[i];
    return level;
}

const UnitType* ProgressionRules::CardRewardAt(int level) const {
    // The first match wins if a level is listed twice. The result points into the list, so it
    // holds only while the list is unchanged.
    for (const CardReward& reward : CardRewards)
        if (reward.Level == level) return &reward.Kind;
    return nullptr;
}

int32_t ProgressionRules::StepAt(const std::vector<LevelStep>& steps, int level, int32_t fallback) {
    // At level 30 the built-in SquadLevelMin passes the entries for 0 and 25 and gives 1, and
    // SquadLevelMax gives 5, so squads of levels 1 to 4 can be drawn.
    int32_t value = fallback;
    for (const LevelStep& step : steps)
        if (level >= step.FromLevel) value = step.Value;
    return value;
}

const ProgressionRules::FixedArmy* ProgressionRules::FixedArmyAt(int level) const {
    for (const FixedArmy& army : FixedArmies)
        if (army.Level == level) return &army;
    return nullptr;
}

} // namespace ostrel

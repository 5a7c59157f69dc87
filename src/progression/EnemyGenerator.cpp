/*
 * Fills a board by spending a budget of level + 1 on randomly drawn squads, unless the level has a
 * fixed army. Each round builds a pool the remaining budget can pay for, draws a kind and a squad
 * level, spawns the squad and subtracts its cost. The level is read from Storage by each helper
 * instead of being passed along, which is why the preview has to swap the stored value
 * temporarily.
 */
#include "progression/EnemyGenerator.h"

#include <algorithm>
#include <cstdint>

#include <utility>

#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/UnitController.h"
#include "persistence/Storage.h"
#include "platform/core/Log.h"
#include "progression/CardsMgr.h"
#include "progression/SubtractiveRandom.h"

namespace ostrel {

namespace {

int Level() {
    return Storage::BattlefieldLevel.Value();
}

// The kinds that join the pool as the levels rise, in the order they are appended.
constexpr std::pair<UnitType, int> kPool[] = {
    {UnitType::Ghost, 4},       {UnitType::VampireBat, 8}, {UnitType::Phantom, 14},
    {UnitType::DogBowwow, 20},  {UnitType::Toadstool, 27}, {UnitType::SkeletonMage, 36},
    {UnitType::EarthGolem, 42},
};

// One squad of a fixed army; level here is the squad's own level, not the battlefield level.
struct Placed {
    UnitType kind;
    int level;
};

} // namespace

void EnemyGenerator::Fields(FieldVisitor& v) {
    v("Board", Board);
}

Squad* EnemyGenerator::Template(int kind) const {
    CardsMgr* cards = CardsMgr::Instance();
    return cards ? cards->GetSquad(static_cast<UnitType>(kind)) : nullptr;
}

// The order of the result matters as much as its content, because GenerateEnemies picks by index:
// reordering the pool changes the armies produced by the same seed.
std::vector<Squad*> EnemyGenerator::GetPossibleEnemies(int maxPower) const {
    const int level = Level();
    std::vector<Squad*> pool;
    for (const auto& [kind, from] : kPool)
        if (level >= from) pool.push_back(Template(static_cast<int>(kind)));
    // Walks backwards so that an erase only moves entries already checked. Kinds without a
    // template were added as null and drop out here as well.
    for (size_t i = pool.size(); i-- > 0;) {
        const UnitController* unit = pool[i] ? pool[i]->UnitPrefab() : nullptr;
        if (!unit || unit->Power > maxPower) pool.erase(pool.begin() + static_cast<long>(i));
    }
    // Added after the filter, so the pool is never empty and the index draw always has a range.
    // This entry can still be null, which GenerateEnemies checks.
    pool.push_back(Template(static_cast<int>(UnitType::Gloom)));
    return pool;
}

// Must stay below GetMaxCount at every level, since the two bound one draw. Level 24 draws from 0
// to 3, level 60 from 3 to 7, and from level 210 the only result is 8.
int EnemyGenerator::GetMinCount() const {
    const int l = Level();
    if (l <= 24) return 0;
    if (l <= 39) return 1;
    if (l <= 59) return 2;
    if (l <= 84) return 3;
    if (l <= 114) return 4;
    if (l <= 139) return 5;
    if (l <= 179) return 6;
    if (l <= 209) return 7;
    return 8;
}

int EnemyGenerator::GetMaxCount() const {
    const int l = Level();
    if (l < 2) return 1;
    if (l <= 13) return 2;
    if (l <= 18) return 3;
    if (l <= 25) return 4;
    if (l <= 30) return 5;
    if (l <= 40) return 6;
    if (l <= 50) return 7;
    if (l <= 60) return 8;
    return 9;
}

void EnemyGenerator::GenerateEnemies() {
    ostrel::Board* board = Board.Get();
    if (!board) {
        Log::Error("EnemyGenerator has no Board");
        return;
    }
    const int level = Level();
    // The budget and the seed are both level + 1, wrapping like the stored counters at the top.
    int budget = static_cast<int>(static_cast<uint32_t>(level) + 1u);
    // Seeded before any spending, so the same level repeats the same draws.
    SubtractiveRandom random(budget);
    if (CheckSpecialLevel()) return;
    while (budget >= 1) {
        // A full board ends the army even with budget left over.
        if (!board->GetFreeSlot()) return;
        std::vector<Squad*> pool = GetPossibleEnemies(budget);
        Squad* picked = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
        const UnitController* unit = picked ? picked->UnitPrefab() : nullptr;
        int min = GetMinCount();
        int max = GetMaxCount();
        // Each round takes two draws, kind first and level second. Adding, removing or swapping a
        // draw would change the armies of existing levels.
        int squadLevel = random.Range(min, max);
        if (!unit) {
            // Every enemy kind needs a template; without one nothing could pay for the squad.
            Log::Error("EnemyGenerator: no squad template for an enemy kind of level " +
                       std::to_string(level));
            return;
        }
        // Keeps at least 1 of the budget for the unit itself: a draw of 5 with 3 left becomes 2.
        // As budget is at least 1 here, the level cannot go negative.
        if (squadLevel >= budget) squadLevel = budget - 1;
        Squad* spawned = board->SpawnSquad(unit->UnitType, squadLevel, nullptr, true);
        // If nothing was spawned, the drawn template's power is charged instead. For example, 10
        // left, squad level 1 and power 3 leave 6; a result of 0 or less ends the loop.
        const UnitController* spawnedUnit = spawned ? spawned->UnitPrefab() : unit;
        // Content sets Power; a value near the integer limits must not wrap the budget around.
        const int64_t left = int64_t{budget} - squadLevel - spawnedUnit->Power;
        budget = static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    }
}

bool EnemyGenerator::CheckSpecialLevel() {
    using enum UnitType;
    static const std::vector<Placed> level24 = {{Phantom, 3}, {Phantom, 3}, {Gloom, 1},
                                                {Gloom, 1},   {Ghost, 3},   {VampireBat, 2}};
    static const std::vector<Placed> level48 = {{Phantom, 3},   {Phantom, 2},   {Phantom, 3},
                                                {Phantom, 3},   {Ghost, 3},     {Ghost, 2},
                                                {DogBowwow, 5}, {DogBowwow, 3}, {EarthGolem, 2}};
    static const std::vector<Placed> level50 = {{Phantom, 4},      {Phantom, 4},      {Phantom, 2},
                                                {SkeletonMage, 4}, {SkeletonMage, 2}, {VampireBat, 2},
                                                {DogBowwow, 4},    {EarthGolem, 3},   {EarthGolem, 2}};
    ostrel::Board* board = Board.Get();
    if (!board) return false;
    const std::vector<Placed>* army = nullptr;
    switch (Level()) {
    case 4: {
        // The lone golem stands at the back-row centre, slot 10, when the board has one.
        Slot* target = nullptr;
        for (Slot* slot : board->Slots())
            if (slot->Id == 10) target = slot;
        // Without a slot 10 the target stays null, the same argument the other armies pass.
        board->SpawnSquad(EarthGolem, 0, target, true);
        return true;
    }
    case 24:
        army = &level24;
        break;
    case 48:
        army = &level48;
        break;
    case 50:
        army = &level50;
        break;
    default:
        return false;
    }
    for (const Placed& squad : *army)
        board->SpawnSquad(squad.kind, squad.level, nullptr, true);
    return true;
}

// The order matters: the stored level is replaced first because generation reads it, the board is
// emptied so there are free slots, and the old level is put back only after the army is built.
void EnemyGenerator::DebugChangeLevel(int level) {
    const int stored = Level();
    Storage::BattlefieldLevel.SetValue(level);
    if (ostrel::Board* board = Board.Get()) board->ClearSlots();
    GenerateEnemies();
    Storage::BattlefieldLevel.SetValue(stored);
}

} // namespace ostrel

/*
 * Builds an enemy army by spending a budget of level + 1 on random squads, unless the level has a
 * fixed army. Each round filters the pool by the budget left, draws a kind and a squad level,
 * spawns the squad and subtracts its cost. It stops when the budget falls below 1, the board has
 * no free slot or a template is missing. Everything depends on the stored battlefield level, which
 * the preview swaps for a moment.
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
#include "progression/ProgressionRules.h"
#include "progression/SubtractiveRandom.h"

namespace ostrel {

namespace {

// Read afresh on each call, which is what lets DebugChangeLevel steer all the methods below by
// changing the stored value.
int Level() {
    return Storage::BattlefieldLevel.Value();
}

} // namespace

void EnemyGenerator::Fields(FieldVisitor& v) {
    v("Board", Board);
}

Squad* EnemyGenerator::Template(int kind) const {
    CardsMgr* cards = CardsMgr::Instance();
    return cards ? cards->GetSquad(static_cast<UnitType>(kind)) : nullptr;
}

std::vector<Squad*> EnemyGenerator::GetPossibleEnemies(int maxPower) const {
    const int level = Level();
    const ProgressionRules& rules = ProgressionRules::Get();
    std::vector<Squad*> pool;
    for (const ProgressionRules::PoolEntry& entry : rules.EnemyPool)
        if (level >= entry.FromLevel) pool.push_back(Template(static_cast<int>(entry.Kind)));
    // Walking backwards means an erase shifts only entries already checked. The test comes before
    // the decrement, so the unsigned index stops at 0 without wrapping inside the body.
    for (size_t i = pool.size(); i-- > 0;) {
        const UnitController* unit = pool[i] ? pool[i]->UnitPrefab() : nullptr;
        if (!unit || unit->Power > maxPower) pool.erase(pool.begin() + static_cast<long>(i));
    }
    // Added after the filter, so the pool has at least one entry and the draw in GenerateEnemies
    // has something to index. The entry is null when its template is missing.
    pool.push_back(Template(static_cast<int>(rules.EnemyFallbackKind)));
    return pool;
}

int EnemyGenerator::GetMinCount() const {
    return ProgressionRules::StepAt(ProgressionRules::Get().SquadLevelMin, Level(), 0);
}

int EnemyGenerator::GetMaxCount() const {
    return ProgressionRules::StepAt(ProgressionRules::Get().SquadLevelMax, Level(), 1);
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
    SubtractiveRandom random(budget);
    if (CheckSpecialLevel()) return;
    while (budget >= 1) {
        if (!board->GetFreeSlot()) return;
        std::vector<Squad*> pool = GetPossibleEnemies(budget);
        // Each round makes two draws in a fixed order, first the kind and then the squad level.
        // Swapping them, or adding a draw, would change the army every seed produces.
        Squad* picked = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
        const UnitController* unit = picked ? picked->UnitPrefab() : nullptr;
        int min = GetMinCount();
        int max = GetMaxCount();
        int squadLevel = random.Range(min, max);
        if (!unit) {
            // Every enemy kind needs a template; without one nothing could pay for the squad.
            Log::Error("EnemyGenerator: no squad template for an enemy kind of level " +
                       std::to_string(level));
            return;
        }
        // Leaves at least 1 of the budget for the unit's power: with a budget of 3, a drawn level
        // of 5 becomes 2.
        if (squadLevel >= budget) squadLevel = budget - 1;
        Squad* spawned = board->SpawnSquad(unit->UnitType, squadLevel, nullptr, true);
        const UnitController* spawnedUnit = spawned ? spawned->UnitPrefab() : unit;
        // Content sets Power; a value near the integer limits must not wrap the budget around.
        const int64_t left = int64_t{budget} - squadLevel - spawnedUnit->Power;
        budget = static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    }
}

bool EnemyGenerator::CheckSpecialLevel() {
    ostrel::Board* board = Board.Get();
    if (!board) return false;
    const ProgressionRules::FixedArmy* army = ProgressionRules::Get().FixedArmyAt(Level());
    if (!army) return false;
    for (const ProgressionRules::ArmySquad& squad : army->Squads) {
        // A squad given a slot Id stands there when the board has that slot, else on the first free one.
        Slot* target = nullptr;
        if (squad.SlotId >= 0)
            for (Slot* slot : board->Slots())
                if (slot->Id == squad.SlotId) target = slot;
        board->SpawnSquad(squad.Kind, squad.Level, target, true);
    }
    return true;
}

// The stored level has to be changed before GenerateEnemies and restored after it, because the
// budget, pool and level bounds all read it. The board is emptied first, since generation stops
// when it finds no free slot.
void EnemyGenerator::DebugChangeLevel(int level) {
    const int stored = Level();
    Storage::BattlefieldLevel.SetValue(level);
    if (ostrel::Board* board = Board.Get()) board->ClearSlots();
    GenerateEnemies();
    Storage::BattlefieldLevel.SetValue(stored);
}

} // namespace ostrel

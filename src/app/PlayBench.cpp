/*
 * Fills the two boards of a loaded scene with full-size squads and then starts the battle. The
 * player's board hangs on the battlefield and the enemy's on the army generator, so both objects
 * are looked up first and nothing is cleared unless both boards exist.
 */
#include "app/PlayBench.h"

#include "army/Board.h"
#include "army/Slot.h"
#include "battle/Battlefield.h"
#include "battle/UnitType.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "progression/EnemyGenerator.h"

namespace ostrel {

namespace {
// Squads of the OneToNine formation are nine strong at level 8.
constexpr int NINE_STRONG = 8;
} // namespace

int PlayBench::FillBoardsAndFight(Engine& engine) {
    Battlefield* field = engine.FindObjectOfType<Battlefield>();
    EnemyGenerator* generator = engine.FindObjectOfType<EnemyGenerator>();
    Board* player = field ? field->PlayerBoard.Get() : nullptr;
    Board* enemy = generator ? generator->Board.Get() : nullptr;
    if (!player || !enemy) {
        Log::Error("bench: the scene has no battlefield with both boards");
        return 0;
    }
    const UnitType ours[] = {UnitType::Infantry, UnitType::Archer};
    const UnitType theirs[] = {UnitType::Gloom,       UnitType::Ghost,     UnitType::VampireBat,
                               UnitType::Phantom,     UnitType::DogBowwow, UnitType::Toadstool,
                               UnitType::SkeletonMage};
    int placed = 0;
    player->ClearSlots();
    enemy->ClearSlots();
    std::vector<Slot*> slots = player->Slots();
    // The kind follows the slot index, so slots 0, 1 and 2 get infantry, archers, infantry. A
    // spawn that returns null adds nothing to the count.
    for (size_t i = 0; i < slots.size(); ++i)
        placed += player->SpawnSquad(ours[i % 2], NINE_STRONG, slots[i], false) != nullptr;
    slots = enemy->Slots();
    for (size_t i = 0; i < slots.size(); ++i)
        placed += enemy->SpawnSquad(theirs[i % 7], NINE_STRONG, slots[i], false) != nullptr;
    // Comes last, so the fight opens with both armies in place.
    field->StartBattle();
    return placed;
}

} // namespace ostrel

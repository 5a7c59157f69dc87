/*
 * Fights one battle on an already opened session by stepping its runner until the battle ends, a
 * save fails or the time is up. Event handlers on the battlefield, the unit registry and
 * PlayerPrefs report into one local result, which the loop checks before each step. The registry
 * is also read directly, to count a side's living units for that result or to describe its squads
 * as text. A board meant for the battle has to be stored before the run, because the run's first
 * step loads it.
 */
#include "app/HeadlessBattle.h"

#include "app/GameSession.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/Battlefield.h"
#include "battle/References.h"
#include "battle/UnitController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/Time.h"
#include "platform/storage/SaveStore.h"
#include "progression/FloatVariable.h"

namespace ostrel {

HeadlessBattleResult HeadlessBattle::Run(GameSession& session, int level, double maxSeconds,
                                         const std::function<void()>& beforeStart,
                                         const std::function<void(UnitController&, double)>& onDeath) {
    HeadlessBattleResult result;
    Storage::BattlefieldLevel.SetValue(level);
    session.runner().Step(); // the first load: the stored board against the level's army
    Battlefield& battlefield = session.battlefield();
    // The handlers capture locals of this function by reference, so each subscription is removed
    // before the return; one left behind would write to variables that no longer exist.
    SubscriptionId ending = battlefield.BattleEndedEvent.Add([&](bool playerWon) {
        result.ended = true;
        result.playerWon = playerWon;
    });
    const double start = Time::timeAsDouble();
    SubscriptionId deaths = References::UnitRemovedEvent.Add([&](UnitController* unit) {
        if (onDeath && unit && unit->UnitState == UnitState::Dead)
            onDeath(*unit, Time::timeAsDouble() - start);
    });
    SubscriptionId saveFailed = PlayerPrefs::SaveFailedEvent.Add([&](bool deviceFull, bool) {
        // The first failure's message is kept; later ones do not replace it.
        if (result.saveError.empty())
            result.saveError = deviceFull ? "cannot save the battle's result: the device is full"
                                          : "cannot save the battle's result: a write to the store failed";
    });
    if (beforeStart) beforeStart();
    battlefield.StartBattle();
    // The limit is tested before a step, so the last step can carry the time slightly past
    // maxSeconds, and a limit of 0 takes no step.
    while (!result.ended && result.saveError.empty() && Time::timeAsDouble() - start < maxSeconds)
        session.runner().Step();
    PlayerPrefs::SaveFailedEvent.Remove(saveFailed);
    result.seconds = Time::timeAsDouble() - start;
    // Asked only about a battle that ended, so a give-up reports false.
    result.decidedOnTime = result.ended && battlefield.LastBattleDecidedOnTime();
    result.playerUnits = Living(true);
    result.enemyUnits = Living(false);
    if (FloatVariable* earned = battlefield.MoneyEarnedThisBattle.Get()) result.earned = earned->Value();
    References::UnitRemovedEvent.Remove(deaths);
    battlefield.BattleEndedEvent.Remove(ending);
    return result;
}

void HeadlessBattle::StorePlayerBoard(GameSession& session, const std::vector<StoredSquad>& squads) {
    Board* board = session.battlefield().PlayerBoard.Get();
    SaveStore* saves = PlayerPrefs::Saves();
    // Without a player board or a bound store nothing is written, and the caller is not told.
    if (!board || !saves) return;
    // Slots missing from the list are not cleared here.
    for (const StoredSquad& squad : squads) {
        saves->SetEnum(board->TypeKey(squad.slot), squad.kind);
        saves->SetInt(board->LevelKey(squad.slot), squad.level);
    }
}

int HeadlessBattle::Living(bool playerSide) {
    int n = 0;
    // A dead unit can stay registered until its frame ends, so its state is checked too.
    for (const Ref<UnitController>& unit : References::AliveUnits())
        if (unit && unit->PlayerSide() == playerSide && unit->UnitState != UnitState::Dead) ++n;
    return n;
}

std::string HeadlessBattle::Standing(bool playerSide) {
    std::string text;
    for (const Ref<Squad>& entry : References::AliveSquads()) {
        Squad* squad = entry.Get();
        if (!squad || squad->PlayerSide() != playerSide || squad->gameObject()->IsMarkedForDestroy())
            continue;
        int living = 0;
        for (UnitController* unit : squad->Units())
            living += unit->UnitState != UnitState::Dead ? 1 : 0;
        if (living == 0) continue;
        Slot* slot = squad->Slot();
        UnitType kind = squad->UnitPrefab()->UnitType;
        if (!text.empty()) text += ", ";
        // A squad without a slot shows "-" in place of the id, as in "-:Guard 2 (1 unit)".
        text += (slot ? std::to_string(slot->Id) : std::string("-")) + ":" +
                std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind))) + " " +
                std::to_string(squad->Level()) + " (" + std::to_string(living) +
                (living == 1 ? " unit)" : " units)");
    }
    return text.empty() ? "none" : text;
}

} // namespace ostrel

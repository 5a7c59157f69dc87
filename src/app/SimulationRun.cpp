/*
 * Plays a session headless, step by step, until the simulation finishes or one of the run's limits
 * is passed. The battlefield's events gather what the simulation's own entries lack: the time,
 * survivors and timed battles of each win. The loop watches for a failed save and for a run that
 * gets nowhere, and afterwards entries and wins are joined into records. A session that cannot
 * open or save ends with code 2 and no records; a stall ends with code 3 and one extra record for
 * the level it stopped on.
 */
#include "app/SimulationRun.h"

#include <fstream>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessBattle.h"
#include "army/GameplaySimulation.h"
#include "battle/Battlefield.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/Storage.h"
#include "platform/core/FileReader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace ostrel {

namespace {

// What the events tell about one won battle, stored in the order of the wins.
struct Win {
    double seconds = 0;
    int survivors = 0;
    int timedBattles = 0; // battles of the level decided at the time limit
};

} // namespace

SimulationOutcome SimulationRun::Run(const SimulationOptions& options,
                                     const std::function<void(const SimulationTick&)>& onTick) {
    SimulationOutcome outcome;
    GameSession session;
    Log::SetEnabled(options.log); // the session turns it on; the progress bar needs standard error to itself
    session.PlayInPlace(options.inPlace);
    session.PatchContent(options.overrides);
    std::string error = session.Open(options.contentDir, options.scene, options.dataDir);
    // The engine is asked only after a successful open; a null simulation with an empty error
    // means the scene lacks the component.
    GameplaySimulation* simulation =
        error.empty() ? session.engine().FindObjectOfType<GameplaySimulation>() : nullptr;
    if (error.empty() && !simulation) error = "the scene \"" + options.scene + "\" has no GameplaySimulation";
    if (!error.empty()) {
        outcome.exitCode = 2;
        outcome.error = error;
        return outcome;
    }
    simulation->StopAtRound = options.toLevel;
    // Seeded after the session is open, so the numbers drawn from here on do not depend on draws
    // made while opening it.
    Random::InitState(options.seed);

    Battlefield& battlefield = session.battlefield();
    const double startTime = Time::timeAsDouble();
    outcome.startLevel = Storage::BattlefieldLevel.Value();
    std::vector<Win> wins;
    // Start of the present wait between battles, set again by each load and each battle end;
    // WAIT_LIMIT is measured from it.
    double battleStart = 0, idleSince = startTime;
    int battlesSinceWin = 0, timedSinceWin = 0;
    SimulationTick tick{outcome.startLevel, outcome.startLevel, options.toLevel, 0, 0, false};
    // Brings the one shared tick up to date from the store and the clock, then passes it to the
    // caller if there is a callback.
    auto report = [&](bool won) {
        tick.level = Storage::BattlefieldLevel.Value();
        tick.battles = outcome.battles;
        tick.gameSeconds = Time::timeAsDouble() - startTime;
        tick.levelWon = won;
        if (onTick) onTick(tick);
    };
    // The handlers hold references to this function's locals, so each must be removed again before
    // the function returns.
    SubscriptionId loaded = battlefield.BattlefieldLoadedEvent.Add([&] {
        idleSince = Time::timeAsDouble();
        report(false);
    });
    SubscriptionId started = battlefield.BattleStartedEvent.Add([&] {
        battleStart = Time::timeAsDouble();
        ++outcome.battles;
    });
    // A play-through that cannot save is not a play-through: it would fight the same level for ever.
    std::string saveError;
    SubscriptionId saveFailed = PlayerPrefs::SaveFailedEvent.Add([&](bool deviceFull, bool) {
        // Only the first failure is kept, as the level it names is where saving stopped.
        if (saveError.empty())
            saveError = "cannot save the progress at level " +
                        std::to_string(Storage::BattlefieldLevel.Value()) +
                        (deviceFull ? ": the device is full" : ": a write to the store failed (see --log)") +
                        "; stopped at the first failed commit";
    });
    SubscriptionId ended = battlefield.BattleEndedEvent.Add([&](bool playerWon) {
        idleSince = Time::timeAsDouble();
        // Counted before the win is stored, so that a win decided on time includes itself: a timed
        // loss, a plain loss and then a timed win give the level 2 timed battles.
        if (battlefield.LastBattleDecidedOnTime()) ++timedSinceWin;
        if (playerWon) {
            wins.push_back({Time::timeAsDouble() - battleStart, HeadlessBattle::Living(true), timedSinceWin});
            battlesSinceWin = 0;
            timedSinceWin = 0;
        } else {
            ++battlesSinceWin;
        }
        report(playerWon);
    });

    // Each pass makes one step and then checks it, so a save that fails in the very last step is
    // still noticed. All limits count game time or battles, so the speed of the machine does not
    // decide whether a run stalls.
    while (!simulation->Finished()) {
        session.runner().Step();
        double now = Time::timeAsDouble();
        // The stored level is read only for a fault's message: a read goes to the store every time.
        auto level = [] { return Storage::BattlefieldLevel.Value(); };
        // Comes before the stall checks: a failed save is a refusal with code 2, while the limits
        // below set only the error text, which becomes code 3 after the loop.
        if (!saveError.empty()) {
            outcome.exitCode = 2;
            outcome.error = saveError;
            break;
        }
        if (battlefield.BattleInProgress && now - battleStart >= BATTLE_LIMIT)
            outcome.error = "a battle on level " + std::to_string(level()) + " was still going after " +
                            std::to_string(static_cast<int>(BATTLE_LIMIT)) +
                            " s of game time (player: " + HeadlessBattle::Standing(true) +
                            "; enemy: " + HeadlessBattle::Standing(false) + ")";
        else if (!battlefield.BattleInProgress && now - idleSince >= WAIT_LIMIT)
            outcome.error = "the run waits on level " + std::to_string(level()) + " with no battle under way";
        else if (battlesSinceWin >= STALL_BATTLES)
            outcome.error = "no level won in " + std::to_string(STALL_BATTLES) + " battles on level " +
                            std::to_string(level());
        if (!outcome.error.empty()) break;
    }
    battlefield.BattlefieldLoadedEvent.Remove(loaded);
    battlefield.BattleStartedEvent.Remove(started);
    battlefield.BattleEndedEvent.Remove(ended);
    PlayerPrefs::SaveFailedEvent.Remove(saveFailed);
    // Returns before any record is built, so a refused run hands over no partial result.
    if (outcome.exitCode == 2) return outcome;
    outcome.gameSeconds = Time::timeAsDouble() - startTime;

    const std::vector<GameplaySimulation::Entry>& entries = simulation->Entries;
    // Entry i and win i are taken to be the same level, which holds as long as the simulation adds
    // one entry per win, in order. An entry without a win keeps zeros for time, survivors and
    // timed battles.
    for (size_t i = 0; i < entries.size(); ++i) {
        SimulationRecord r;
        r.seed = options.seed;
        r.level = entries[i].Level;
        r.attempts = entries[i].Attempts;
        r.unitsBought = entries[i].UnitsBought;
        if (i < wins.size()) {
            r.winSeconds = wins[i].seconds;
            r.survivors = wins[i].survivors;
            r.timedBattles = wins[i].timedBattles;
        }
        outcome.records.push_back(r);
    }
    // The level a stall stopped on comes from the simulation's unfinished entry; if there is none,
    // the stored level is used with no attempts or purchases. Its timed battles are those since
    // the last win.
    if (!outcome.error.empty()) {
        outcome.exitCode = 3;
        SimulationRecord r;
        r.seed = options.seed;
        r.level = simulation->newEntry ? simulation->newEntry->Level : Storage::BattlefieldLevel.Value();
        r.attempts = simulation->newEntry ? simulation->newEntry->Attempts : 0;
        r.unitsBought = simulation->newEntry ? simulation->newEntry->UnitsBought : 0;
        r.stalled = true;
        r.timedBattles = timedSinceWin;
        outcome.records.push_back(r);
    } else {
        std::string why;
        // Read only after a complete run. A failure here is logged and does not change the
        // outcome, since the records are already built.
        if (!FileReader::Read(GameplaySimulation::CsvPath(), FileReader::MAX_TABLE_BYTES, outcome.csv, why))
            Log::Error("the play-through's CSV " + GameplaySimulation::CsvPath() + " cannot be read: " + why);
    }
    return outcome;
}

} // namespace ostrel

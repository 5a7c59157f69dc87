/*
 * Runs two commands on a headless GameSession, prints their results to standard output and turns
 * the outcome into an exit code. Both open the session first and stop with code 2 when that
 * reports an error. One previews generated armies by listening to slot events while the generator
 * changes level; the other seeds the shared random source, runs one battle and reports the
 * standings, deaths and survivors.
 */
#include "app/DevCommands.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessBattle.h"
#include "army/Board.h"
#include "army/Slot.h"
#include "army/Squad.h"
#include "battle/UnitController.h"
#include "platform/core/Random.h"
#include "progression/EnemyGenerator.h"

namespace ostrel {

namespace {

std::string KindName(UnitType kind) {
    return std::string(DescribeEnum(kind).NameOf(static_cast<int>(kind)));
}

// The slot must hold a squad, as the pointer is used unchecked; the listener in Enemies tests for
// one first. Slot 3 with a level 2 squad gives "3:", the kind's name, then " 2".
std::string Describe(Slot* slot) {
    Squad* squad = slot->AssignedSquad();
    return std::to_string(slot->Id) + ":" + KindName(squad->UnitPrefab()->UnitType) + " " +
           std::to_string(squad->Level());
}

int Refuse(const char* command, const std::string& why) {
    std::cerr << "ostrel " << command << ": " << why << "\n";
    return 2;
}

} // namespace

int DevCommands::Enemies(const DevCommandOptions& options, int from, int to) {
    if (to < from)
        return Refuse("enemies", "--to " + std::to_string(to) + " is below --level " + std::to_string(from));
    GameSession session(options.log);
    std::string error = session.Open(options.contentDir, options.scene, std::nullopt);
    if (!error.empty()) return Refuse("enemies", error);
    session.runner().Step(); // the scene's first frame, with its first battle load
    Board& enemyBoard = *session.generator().Board;
    std::vector<std::string> placed;
    // The event is shared by the slots of all boards, so the handler keeps only slots found on the
    // enemy board, and skips a change that leaves the slot empty.
    SubscriptionId listening = Slot::SlotModifiedEvent.Add([&](Slot* slot) {
        bool mine = false;
        for (Slot* s : enemyBoard.Slots())
            mine |= s == slot;
        if (mine && slot->AssignedSquad()) placed.push_back(Describe(slot));
    });
    // The end test sits at the bottom so that the loop stops before ++level could overflow when
    // `to` is the largest int. From 3 to 5 prints levels 3, 4 and 5.
    for (int level = from;; ++level) {
        placed.clear();
        session.generator().DebugChangeLevel(level);
        std::string line;
        for (const std::string& squad : placed)
            line += (line.empty() ? "" : ", ") + squad;
        std::cout << level << ": " << (line.empty() ? "none" : line) << "\n";
        session.runner().Step(); // the previewed squads of this level go before the next one is made
        if (level == to) break;
    }
    // The handler holds references to locals of this function, so it must be gone before they are.
    Slot::SlotModifiedEvent.Remove(listening);
    return 0;
}

int DevCommands::Battle(const DevCommandOptions& options, int level, const std::filesystem::path& dataDir,
                        double maxSeconds, unsigned seed, bool verbose) {
    GameSession session(options.log);
    std::string error = session.Open(options.contentDir, options.scene, dataDir);
    if (!error.empty()) return Refuse("battle", error);
    // Seeded after Open, so numbers drawn while the scene loads cannot shift the battle's
    // sequence.
    Random::InitState(seed);
    std::string before;
    std::ostringstream deaths;
    HeadlessBattleResult result = HeadlessBattle::Run(
        session, level, maxSeconds,
        [&] {
            before =
                "player: " + HeadlessBattle::Standing(true) + "\nenemy: " + HeadlessBattle::Standing(false);
        },
        [&](UnitController& unit, double seconds) {
            if (!verbose) return;
            char when[32];
            std::snprintf(when, sizeof when, "%.2f", seconds);
            deaths << "death: " << when << " s " << KindName(unit.UnitType) << " ("
                   << (unit.PlayerSide() ? "player" : "enemy") << ")\n";
        });
    if (!result.saveError.empty()) return Refuse("battle", result.saveError);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", result.seconds);
    std::cout << "level " << level << "\n" << before << "\n" << deaths.str();
    if (result.ended)
        std::cout << "result: " << (result.playerWon ? "victory" : "defeat") << " after " << seconds
                  << " s of game time" << (result.decidedOnTime ? ", decided by the health left" : "")
                  << "\n";
    else
        std::cout << "result: unfinished after " << seconds << " s of game time\n";
    std::cout << "survivors: player " << HeadlessBattle::Standing(true) << "; enemy "
              << HeadlessBattle::Standing(false) << "\n";
    // A defeat also returns 0: the code tells whether the battle ended, not who won.
    return result.ended ? 0 : 1;
}

} // namespace ostrel

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/UnitType.h"

namespace ostrel {

class GameSession;
class UnitController;

/// How a headless battle went.
struct HeadlessBattleResult {
    bool ended = false;         ///< one side lost every unit before the time ran out
    bool playerWon = false;     ///< the enemy side was the one emptied
    double seconds = 0;         ///< game time from the battle button to the end (or to the give-up)
    int playerUnits = 0;        ///< living player units at the end
    int enemyUnits = 0;         ///< living enemy units at the end
    float earned = 0;           ///< money earned in the battle (kill money)
    bool decidedOnTime = false; ///< it reached the battle time limit and went to the side with more health
    std::string saveError; ///< why the store could not save (the battle stops at the first failed commit)
};

/// A squad of the player's stored board: its slot, kind and squad level.
struct StoredSquad {
    int slot = 0;
    UnitType kind = UnitType::Infantry;
    int level = 0;
};

/// One battle of an opened session, as the battle button starts it, stepped at the fixed game step.
class HeadlessBattle {
public:
    /// Stores `level` as the battlefield level, runs the scene's first frame (the load of the stored
    /// board against that level's army), calls `beforeStart`, presses the battle button and steps until
    /// the battle ends or `maxSeconds` of game time have passed. `onDeath` hears every unit that dies, with
    /// the game time since the start, when it leaves the field at the end of its frame.
    static HeadlessBattleResult Run(GameSession& session, int level, double maxSeconds,
                                    const std::function<void()>& beforeStart = {},
                                    const std::function<void(UnitController&, double)>& onDeath = {});
    /// Writes squads into the session's save store as the player's board, which the next load builds.
    static void StorePlayerBoard(GameSession& session, const std::vector<StoredSquad>& squads);
    /// Living units of one side in the registry.
    static int Living(bool playerSide);
    /// The living squads of one side with their living units, in registration order ("0:Guard 2 (7
    /// units), 3:Archer 0 (1 unit)"), or "none".
    static std::string Standing(bool playerSide);
};

} // namespace ostrel

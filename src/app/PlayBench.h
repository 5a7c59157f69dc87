#pragma once

namespace ostrel {

class Engine;

/// The frame-time benchmark's load on the game's own scene: both boards emptied and every slot given
/// a squad of nine at the highest level their formation fills (the player's infantry and archers, the
/// enemy's seven kinds that march in nines), then the battle started, so every frame has the full
/// fight to run and draw.
class PlayBench {
public:
    /// Fills the boards of the loaded main scene and starts the battle; returns the squads placed, 0
    /// (with one log line) when the scene has no battlefield or boards.
    static int FillBoardsAndFight(Engine& engine);
};

} // namespace ostrel

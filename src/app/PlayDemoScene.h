#pragma once

namespace ostrel {

/// The scene `ostrel play` shows while the content has no main scene: the two boards with their slot
/// markings, a player army (blue) and an enemy army (red) of every unit kind in formation with health
/// bars, a sun, a spawning orb with particles, and the main screen's top bar and BUY and BATTLE!
/// buttons. BATTLE! sends both armies to the front line to fight (arrows fly, sparks fly) and the player
/// side cheers; pressing it again resets them. Built from the engine's generic pieces only, so it shows
/// what the renderer draws before the game's own scene exists.
class PlayDemoScene {
public:
    /// What to build.
    struct Options {
        /// Every slot of both boards holds a squad of nine (the frame-time benchmark's load).
        bool fullBoards = false;
        /// Start with the battle under way.
        bool battle = false;
    };

    /// Builds the scene into the active scene of the current engine; returns the number of units.
    static int Build(const Options& options);
};

} // namespace ostrel

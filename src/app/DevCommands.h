#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel {

/// What the developer commands run on.
struct DevCommandOptions {
    /// The content folder (else the one FindContentDir finds).
    std::optional<std::filesystem::path> contentDir;
    /// The scene holding the battlefield.
    std::string scene = "Ostrel_MainScene";
    /// Write the engine's log to standard error (--log); without it the commands print only their result.
    bool log = false;
};

/// The developer commands of the ostrel binary. Each prints its result on standard output and its
/// refusals on standard error, and returns the exit code: 0 done, 1 a battle that did not end in
/// time, 2 refused (bad content, a missing scene or template, bad arguments).
class DevCommands {
public:
    /// The most levels `enemies` prints in one call.
    static constexpr int MAX_ENEMY_LEVELS = 1000;

    /// `ostrel enemies --level L [--to M]`: the generated army of every level from `from` to `to`, one
    /// line each, "L: slot:Kind level, ..." in placing order ("L: none" for an empty army). Nothing
    /// stored is read or written.
    static int Enemies(const DevCommandOptions& options, int from, int to);
    /// `ostrel battle --level L`: the board stored in `dataDir` (a copy of its store; the folder is
    /// never written) against the army of `level`, with the shared random source seeded with `seed`,
    /// started and stepped headless until it ends or `maxSeconds` of game time have passed; prints the
    /// result, the battle's game time and the survivors, and with `verbose` one line per death.
    static int Battle(const DevCommandOptions& options, int level, const std::filesystem::path& dataDir,
                      double maxSeconds, unsigned seed, bool verbose = false);
};

} // namespace ostrel

#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "app/DevCommands.h"
#include "app/GameContent.h"
#include "app/GameSession.h"
#include "app/PlayCommand.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"

namespace ostrel {

namespace {

// Loads the content and opens the main scene the way every game command does, with the same checks
// of the templates and of what the scene needs for battles: bad content stops the program with the
// report and exit code 2, before anything runs.
int CheckContent(const std::optional<std::string>& contentOption) {
    std::optional<std::filesystem::path> explicitDir;
    if (contentOption) explicitDir = *contentOption;
    std::filesystem::path dir = FindContentDir(explicitDir);
    // The check prints its verdict; of the scene's start-up log only what is wrong.
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) std::cerr << "[" << Log::LevelName(level) << "] " << line << "\n";
    });
    std::string error;
    {
        GameSession session;
        error = session.Open(explicitDir, DevCommandOptions().scene, std::nullopt);
    }
    Log::SetSink(nullptr);
    if (!error.empty()) {
        std::cerr << "ostrel: " << error << (error.back() == '\n' ? "" : "\n");
        return 2;
    }
    std::cout << "content OK: " << dir.string() << "\n";
    return 0;
}

} // namespace

int RunApp(int argc, char** argv) {
    CLI::App app{"Ostrel: keep an army of squads, merge them, and send them into automatic battles."};
    app.set_version_flag("--version", std::string("ostrel ") + OSTREL_VERSION);
    app.require_subcommand(0, 1);

    std::optional<std::string> contentDir;
    app.add_option("--content", contentDir,
                   "Content folder (default: $OSTREL_CONTENT_DIR or the one beside the program)");

    CLI::App* check = app.add_subcommand("check-content", "Load every content file and report what is wrong");
    PlayCommand play(app);

    DevCommandOptions dev;
    int level = 0;
    std::optional<int> toLevel;
    CLI::App* enemies = app.add_subcommand(
        "enemies", "Print the enemy army generated for each level (changes nothing stored)");
    enemies->add_option("--level", level, "First level")->required();
    enemies->add_option("--to", toLevel, "Last level (default: the first)");
    enemies->add_option("--scene", dev.scene, "Scene holding the battlefield")->capture_default_str();

    std::optional<std::string> dataDir;
    double maxSeconds = 300;
    unsigned seed = 12345;
    CLI::App* battle = app.add_subcommand("battle", "Fight the stored board against a level's army headless "
                                                    "and print the result (works on a copy of the store)");
    battle->add_option("--level", level, "Battlefield level of the enemy army")->required();
    battle->add_option("--data-dir", dataDir,
                       "Data folder whose stored board fights (default: the game's data folder)");
    battle->add_option("--max-seconds", maxSeconds, "Game time after which an undecided battle is given up")
        ->capture_default_str();
    battle->add_option("--seed", seed, "Seed of the shared random source")->capture_default_str();
    bool verbose = false;
    battle->add_flag("--verbose", verbose, "Print one line per death: game time, kind and side");
    battle->add_option("--scene", dev.scene, "Scene holding the battlefield")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (check->parsed()) return CheckContent(contentDir);
    if (play.parsed()) return play.Run(contentDir);
    if (contentDir) dev.contentDir = *contentDir;
    if (enemies->parsed()) return DevCommands::Enemies(dev, level, toLevel.value_or(level));
    if (battle->parsed()) {
        DataFolder::Result folder =
            DataFolder::Choose(dataDir.value_or(""), DataFolder::Environment::FromProcess());
        if (!folder.Ok()) {
            std::cerr << "ostrel battle: " << folder.error << "\n";
            return 2;
        }
        return DevCommands::Battle(dev, level, folder.path, maxSeconds, seed, verbose);
    }
    std::cout << app.help();
    return 0;
}

} // namespace ostrel

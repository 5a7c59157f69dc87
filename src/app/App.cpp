/*
 * Declares the whole command line with CLI11, parses it once and hands the filled-in options to
 * the chosen command, whose result becomes the exit code. The options are bound to local variables
 * of RunApp, so the parse fills those and the code after it reads them; several subcommands share
 * one variable, which works because at most one of them can be given. Checks on values that the
 * parser does not make follow the parse and end in Refuse. The content check runs here by opening
 * a game session and throwing it away; the other commands are handed on.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <optional>

#include "app/DataDirCheck.h"
#include "app/DevCommands.h"
#include "app/GameContent.h"
#include "app/GameSession.h"
#include "app/PlayCommand.h"
#include "app/ReportCommand.h"
#include "app/SimulateCommand.h"
#include "app/SoundFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DataFolder.h"
#include "shell/AppVersion.h"

namespace ostrel {

namespace {

// Loads the content and opens the main scene the way every game command does, with the same checks
// of the templates and of what the scene needs for battles: bad content stops the program with the
// report and exit code 2, before anything runs.
int CheckContent(const std::optional<std::string>& contentOption) {
    // Stays empty without --content. The same value goes to FindContentDir and to session.Open, so
    // the folder named in the verdict and the one opened come from the same choice.
    std::optional<std::filesystem::path> explicitDir;
    if (contentOption) explicitDir = *contentOption;
    std::filesystem::path dir = FindContentDir(explicitDir);
    if (dir.empty()) {
        // The folder is named only when the user gave one; without --content there is no path to
        // show.
        std::cerr << "ostrel: content folder not found"
                  << (explicitDir ? ": " + explicitDir->string() : std::string())
                  << " (use --content DIR or OSTREL_CONTENT_DIR)\n";
        return 2;
    }
    // The check prints its verdict; of the scene's start-up log only what is wrong.
    Log::SetSink([](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) std::cerr << "[" << Log::LevelName(level) << "] " << line << "\n";
    });
    std::string error;
    {
        // The inner block ends the session while the filter above is still set, so what its
        // teardown logs is filtered too. The error is declared outside to outlive it.
        GameSession session;
        // A default-built DevCommandOptions supplies the scene, so the check opens the same one
        // that enemies and battle take when --scene is not given.
        error = session.Open(explicitDir, DevCommandOptions().scene, std::nullopt);
    }
    Log::SetSink(nullptr);
    if (!error.empty()) {
        // The error may be a report that already ends its last line; a line break is added only
        // when it is missing. Calling back() needs the test for empty just above.
        std::cerr << "ostrel: " << error << (error.back() == '\n' ? "" : "\n");
        return 2;
    }
    std::cout << "content OK: " << dir.string() << "\n";
    return 0;
}

// Prints the reason under the command's name and returns the exit code, so a caller can write
// "return Refuse(...)". The code is 2, the same as for bad content and for a command line the
// parser refuses.
int Refuse(const char* command, const std::string& why) {
    std::cerr << "ostrel " << command << ": " << why << "\n";
    return 2;
}

} // namespace

int RunApp(int argc, char** argv) {
    CLI::App app{"Ostrel: keep an army of squads, merge them, and send them into automatic battles."};
    app.set_version_flag("--version", std::string("ostrel ") + AppVersion());
    // No subcommand is allowed and falls through to the help at the end; a second one is refused
    // by the parser.
    app.require_subcommand(0, 1);

    std::optional<std::string> contentDir;
    app.add_option("--content", contentDir,
                   "Content folder (default: $OSTREL_CONTENT_DIR or the one beside the program)");

    CLI::App* check = app.add_subcommand("check-content", "Load every content file and report what is wrong");
    // Gets the app before the parse and is asked after it whether it was chosen, so it has to be
    // built here and stay alive until then.
    PlayCommand play(app);

    // Shared by enemies and battle, as is level below. The values set here are also the defaults
    // in the help: capture_default_str reads a variable when it is called, so an initial value has
    // to be in place before its option is declared.
    DevCommandOptions dev;
    int level = 0;
    std::optional<int> toLevel;
    CLI::App* enemies = app.add_subcommand(
        "enemies", "Print the enemy army generated for each level (changes nothing stored)");
    enemies->add_option("--level", level, "First level")->required();
    enemies->add_option("--to", toLevel, "Last level (default: the first)");
    enemies->add_option("--scene", dev.scene, "Scene holding the battlefield")->capture_default_str();
    enemies->add_flag("--log", dev.log, "Write the engine's log to standard error");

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
    battle->add_flag("--log", dev.log, "Write the engine's log to standard error");

    SimulateRequest simulation;
    // Kept apart from simulation.run.dataDir, which is set after the parse and only once
    // DataDirCheck has accepted the folder.
    std::optional<std::string> simulationData;
    CLI::App* simulate = app.add_subcommand(
        "simulate",
        "Let the game play itself headless from level to level and count the attempts (a fresh store "
        "unless --data-dir)");
    simulate->add_option("--to", simulation.run.toLevel, "The stored level at which the run stops")
        ->capture_default_str();
    simulate
        ->add_option("--seed", simulation.run.seed, "Seed of the shared random source (the first of a sweep)")
        ->capture_default_str();
    simulate->add_option("--data-dir", simulationData, "Start from this data folder's store (on a copy)");
    simulate->add_flag("--in-place", simulation.run.inPlace,
                       "Play on the --data-dir folder itself, not on a copy");
    simulate->add_option("--out", simulation.outDir, "Folder for the CSVs and the report")
        ->capture_default_str();
    simulate->add_flag("--quiet", simulation.quiet, "No progress and no table");
    simulate->add_flag("--log", simulation.run.log, "Print the game's log on standard error");
    simulate->add_option("--runs", simulation.runs, "Sweep: run this many seeds, from --seed on")
        ->capture_default_str();
    simulate->add_option("--jobs", simulation.jobs,
                         "Sweep: processes at once (default: the number of cores)");
    simulate->add_option("--scene", simulation.run.scene, "Scene holding the play-through")
        ->capture_default_str();
    simulate->add_option(
        "--override", simulation.run.overrides,
        "Play with this content patch applied in memory ({\"template\": FILE, \"overrides\": "
        "...}, or a list of them); repeatable, applied in order");
    // The empty group name keeps this flag out of the help; it is still parsed like any other.
    simulate
        ->add_flag("--progress-lines", simulation.progressLines, "Progress as machine lines (for a sweep)")
        ->group("");

    std::vector<std::string> reportFiles;
    std::string reportOut = ".";
    bool reportQuiet = false;
    CLI::App* report =
        app.add_subcommand("report", "Merge the detail CSVs of play-through runs into the balance report");
    report->add_option("files", reportFiles, "Detail CSVs (SimulationDetail.csv) of any number of runs")
        ->required();
    report->add_option("--out", reportOut, "Folder for the summary CSV, the Markdown table and the chart")
        ->capture_default_str();
    report->add_flag("--quiet", reportQuiet, "Do not print the table");
    std::optional<std::string> reportTarget;
    report->add_option(
        "--target", reportTarget,
        "Difficulty target to hold the sweep against (default: the content's balance/target.json)");

    bool overwrite = false;
    CLI::App* sounds = app.add_subcommand(
        "make-sounds", "Write the synthesised sounds as WAV files beside their clips in the content folder");
    sounds->add_flag("--overwrite", overwrite, "Rewrite every synthesised file, replaced ones too");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version print and succeed; anything else the parser refuses is a refusal like ours:
        // one line and exit code 2.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "ostrel: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (check->parsed()) return CheckContent(contentDir);
    if (play.parsed()) return play.Run(contentDir);
    // Has to come before the commands below, which take the folder from dev; the two above are
    // given contentDir itself.
    if (contentDir) dev.contentDir = *contentDir;
    if (sounds->parsed()) {
        std::filesystem::path dir = FindContentDir(dev.contentDir);
        if (dir.empty()) {
            std::cerr
                << "ostrel make-sounds: content folder not found (use --content DIR or OSTREL_CONTENT_DIR)\n";
            return 2;
        }
        return SoundFiles::Run(dir, overwrite);
    }
    if (enemies->parsed()) {
        if (level < 0)
            return Refuse("enemies", "--level " + std::to_string(level) + " is not a level (0 or more)");
        // Without --to the range is the single level given.
        int to = toLevel.value_or(level);
        // The range includes both ends, so it holds to - level + 1 levels: with a limit of N, 0 to
        // N - 1 passes and 0 to N is refused. Testing the order first keeps the subtraction from
        // overflowing, as level is not negative here. A --to below --level skips this check and is
        // passed on.
        if (to >= level && to - level >= DevCommands::MAX_ENEMY_LEVELS)
            return Refuse("enemies", "--level " + std::to_string(level) + " --to " + std::to_string(to) +
                                         " spans more than " + std::to_string(DevCommands::MAX_ENEMY_LEVELS) +
                                         " levels");
        return DevCommands::Enemies(dev, level, to);
    }
    if (battle->parsed()) {
        if (level < 0)
            return Refuse("battle", "--level " + std::to_string(level) + " is not a level (0 or more)");
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused as well. Infinity passes the first test and is caught by the second.
        if (!(maxSeconds > 0) || !std::isfinite(maxSeconds))
            return Refuse("battle", "--max-seconds " + std::to_string(maxSeconds) +
                                        " is not a positive number of seconds");
        DataDirCheck::Result folder = DataDirCheck::Choose(dataDir.value_or(""));
        if (!folder.Ok()) return Refuse("battle", folder.error);
        // A folder without a save is not an error: the user is told on standard error, and the
        // battle goes on.
        if (folder.fresh)
            std::cerr << "ostrel battle: no save in " << folder.path.string()
                      << " yet: a fresh board fights\n";
        return DevCommands::Battle(dev, level, folder.path, maxSeconds, seed, verbose);
    }
    if (simulate->parsed()) {
        simulation.run.contentDir = dev.contentDir;
        // Without --data-dir no folder is checked and simulation.run.dataDir keeps its initial
        // value.
        if (simulationData) {
            DataDirCheck::Result folder = DataDirCheck::Choose(*simulationData);
            if (!folder.Ok()) return Refuse("simulate", folder.error);
            // The notice is held back with --progress-lines, whose output is meant for a program
            // to read.
            if (folder.fresh && !simulation.progressLines)
                std::cerr << "ostrel simulate: no save in " << folder.path.string()
                          << " yet: the run starts afresh\n";
            simulation.run.dataDir = folder.path;
        }
        return SimulateCommand::Run(simulation);
    }
    if (report->parsed()) {
        std::vector<std::filesystem::path> files(reportFiles.begin(), reportFiles.end());
        // Both stay empty when their option is missing, so ReportCommand can tell "not given" from
        // a path and fall back to the content's own target.
        std::optional<std::filesystem::path> target, content;
        if (reportTarget) target = *reportTarget;
        if (contentDir) content = *contentDir;
        return ReportCommand::Run(files, reportOut, reportQuiet, target, content);
    }
    // Reached only when no subcommand was given, which counts as success.
    std::cout << app.help();
    return 0;
}

} // namespace ostrel

#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

#include "app/GameContent.h"
#include "platform/core/Engine.h"

namespace ostrel {

namespace {

// Loads the content the way every game command does: a bad file stops the program with the loader's
// report and exit code 2, before anything runs.
int CheckContent(const std::optional<std::string>& contentOption) {
    std::optional<std::filesystem::path> explicitDir;
    if (contentOption) explicitDir = *contentOption;
    std::filesystem::path dir = FindContentDir(explicitDir);
    if (dir.empty()) {
        std::cerr << "ostrel: content folder not found" << (explicitDir ? ": " + explicitDir->string() : std::string())
                  << " (use --content DIR or OSTREL_CONTENT_DIR)\n";
        return 2;
    }
    Engine engine;
    std::string report = LoadGameContent(engine, dir);
    if (!report.empty()) {
        std::cerr << "ostrel: the content in " << dir.string() << " has errors:\n" << report;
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
    app.add_option("--content", contentDir, "Content folder (default: $OSTREL_CONTENT_DIR or the one beside the program)");

    CLI::App* check = app.add_subcommand("check-content", "Load every content file and report what is wrong");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (check->parsed()) return CheckContent(contentDir);
    std::cout << app.help();
    return 0;
}

} // namespace ostrel

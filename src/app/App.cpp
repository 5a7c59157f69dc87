#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace ostrel {

int RunApp(int argc, char** argv) {
    CLI::App app{"Ostrel: merge squads, fight battles"};
    app.set_version_flag("--version", std::string("ostrel ") + OSTREL_VERSION);
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
    }
    return 0;
}

} // namespace ostrel

#pragma once

namespace ostrel {

/// Parses the command line and runs the chosen subcommand; returns the process exit code.
int RunApp(int argc, char** argv);

} // namespace ostrel

#pragma once

namespace ostrel {

/// The game's one version number (the build's project version): `ostrel --version` prints it and the
/// settings dialog shows it.
const char* AppVersion();

} // namespace ostrel

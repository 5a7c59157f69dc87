#include "platform/device/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace ostrel {

namespace {
std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
} // namespace

DataFolder::Environment DataFolder::Environment::FromProcess() {
    return {EnvValue(ENV_DATA_DIR), EnvValue("XDG_DATA_HOME"), EnvValue("HOME")};
}

DataFolder::Result DataFolder::Choose(std::string_view explicitPath, const Environment& env) {
    namespace fs = std::filesystem;
    if (!explicitPath.empty()) return {fs::path(explicitPath), {}};
    if (!env.dataDir.empty()) return {fs::path(env.dataDir), {}};
    // The base-directory convention says a relative XDG_DATA_HOME is invalid and must be ignored, not
    // resolved against whatever folder the game happened to be started from.
    fs::path xdg(env.xdgDataHome);
    if (!xdg.empty() && xdg.is_absolute()) return {xdg / APP_FOLDER, {}};
    if (!env.home.empty()) return {fs::path(env.home) / ".local" / "share" / APP_FOLDER, {}};
    return {{}, "no data folder: HOME is not set; pass --data-dir or set OSTREL_DATA_DIR"};
}

DataFolder::Result DataFolder::Resolve(std::string_view explicitPath, const Environment& env) {
    namespace fs = std::filesystem;
    Result chosen = Choose(explicitPath, env);
    if (!chosen.Ok()) return chosen;

    std::error_code ec;
    fs::path folder = fs::absolute(chosen.path, ec).lexically_normal();
    if (ec) return {chosen.path, "cannot use data folder " + chosen.path.string() + ": " + ec.message()};
    fs::create_directories(folder, ec);
    // create_directories reports no error when the path already exists as a file, so ask again.
    if (!ec && !fs::is_directory(folder, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return {folder, "cannot create data folder " + folder.string() + ": " + ec.message()};
    return {folder, {}};
}

DataFolder::Result DataFolder::Resolve(std::string_view explicitPath) {
    return Resolve(explicitPath, Environment::FromProcess());
}

} // namespace ostrel

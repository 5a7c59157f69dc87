#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace ostrel {

/// The folder where the game keeps everything it writes: the store, the play-through's CSV, screenshots,
/// the publisher's event log.
class DataFolder {
public:
    /// Environment variable that moves the data folder (below an explicit `--data-dir`).
    static constexpr const char* ENV_DATA_DIR = "OSTREL_DATA_DIR";
    /// Name of the game's folder under the user's data home.
    static constexpr const char* APP_FOLDER = "ostrel";

    /// The environment values the choice depends on; an empty value counts as unset.
    struct Environment {
        std::string dataDir;     ///< OSTREL_DATA_DIR
        std::string xdgDataHome; ///< XDG_DATA_HOME
        std::string home;        ///< HOME
        /// Reads the three variables from this process's environment.
        static Environment FromProcess();
    };

    /// A folder, or why there is none (`error` is empty exactly when `path` is usable).
    struct Result {
        std::filesystem::path path; ///< the folder chosen
        std::string error;          ///< one line for the log and the player
        /// True when the folder was chosen (and, for `Resolve`, exists).
        bool Ok() const { return error.empty(); }
    };

    /// Picks the folder without touching the disk: `explicitPath` (from `--data-dir`), else
    /// OSTREL_DATA_DIR, else an absolute XDG_DATA_HOME + "/ostrel", else HOME + "/.local/share/ostrel".
    static Result Choose(std::string_view explicitPath, const Environment& env);
    /// Chooses as `Choose` does, then creates the folder and its parents when missing; the path is absolute.
    static Result Resolve(std::string_view explicitPath, const Environment& env);
    /// Resolves against this process's environment.
    static Result Resolve(std::string_view explicitPath);
};

} // namespace ostrel

#pragma once
#include <filesystem>
#include <string>

namespace ostrel {

/// The data folder a developer command reads the player's store from, checked without writing anything:
/// a folder that does not exist yet, or holds no save yet, is fine (the command plays a fresh board); a
/// file, a path below a file, or a folder that cannot be read is refused.
class DataDirCheck {
public:
    struct Result {
        std::filesystem::path path; ///< the folder
        std::string error;          ///< one line naming where the folder came from and what is wrong
        bool fresh = false;         ///< no save there yet: the command starts from a fresh board
        bool Ok() const { return error.empty(); }
    };

    /// Chooses as the game does (`--data-dir`, OSTREL_DATA_DIR, XDG_DATA_HOME, HOME) and checks.
    static Result Choose(const std::string& explicitPath);
};

} // namespace ostrel

#pragma once
#include <chrono>
#include <filesystem>
#include <string>

namespace ostrel {

/// Moves a damaged store out of the way without losing a byte: the file and its journal companions are
/// renamed, never copied, rewritten or deleted.
class StoreQuarantine {
public:
    /// Where the file went, or why it could not be moved (`error` empty on success).
    struct Result {
        std::filesystem::path keptAs; ///< the new name of the main file
        std::string error;            ///< one line; on failure nothing was renamed
        /// True when the file was moved aside.
        bool Ok() const { return error.empty(); }
    };

    /// Renames `file` to "<file>.damaged-<UTC time stamp>" (with "-2", "-3"... if that name is taken) and
    /// its "-wal", "-shm" and "-journal" companions to the same name plus their suffix, so the kept file
    /// still opens with its journal. All or nothing: a failed rename undoes the earlier ones.
    static Result MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);
    /// The time stamp used in the new name, e.g. "20240131T235959Z".
    static std::string TimeStamp(std::chrono::system_clock::time_point now);
};

} // namespace ostrel

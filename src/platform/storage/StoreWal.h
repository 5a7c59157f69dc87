#pragma once
#include <cstdint>
#include <filesystem>

namespace ostrel {

/// What a store's write-ahead log file holds, read from its bytes as SQLite's recovery reads them: the
/// header's salts and how many frames form whole, checksummed commits. Reads only; never changes the file.
class StoreWal {
public:
    /// The log's state.
    struct Contents {
        bool present = false;     ///< the file exists
        uint64_t bytes = 0;       ///< its size
        bool headerValid = false; ///< its header has the log's magic and a matching checksum
        uint32_t salt1 = 0;       ///< header salts, which change each time the log starts over
        uint32_t salt2 = 0;
        uint32_t frames = 0; ///< frames up to the last valid commit (what SQLite will use), 0 for none
    };

    /// Reads the log file `wal` (e.g. "save.db-wal").
    static Contents Inspect(const std::filesystem::path& wal);
    /// Reads just the salts of the log's header; false when the file has no valid header.
    static bool ReadSalts(const std::filesystem::path& wal, uint32_t& salt1, uint32_t& salt2);
};

} // namespace ostrel

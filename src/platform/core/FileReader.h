#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace ostrel {

/// Reads a whole file the game was given (content, a WAV, a model, an input script, a report's CSV) with
/// a size limit suited to its kind, so that a folder, a device such as /dev/zero, a FIFO or a huge file
/// is one clear error instead of a hang, an exception or an allocation failure. Never throws.
class FileReader {
public:
    /// Content and model JSON, input scripts.
    static constexpr size_t MAX_TEXT_BYTES = size_t{16} << 20;
    /// One sound clip (ten minutes of stereo 48 kHz 16-bit sound is 110 MB).
    static constexpr size_t MAX_SOUND_BYTES = size_t{128} << 20;
    /// One play-through's CSV.
    static constexpr size_t MAX_TABLE_BYTES = size_t{64} << 20;

    /// Reads `path` into `bytes`; false with the reason (without the path) in `error`: "is a folder",
    /// "is not a regular file", "is larger than 16 MB", or the system's reason ("No such file or
    /// directory", "Too many levels of symbolic links", "Permission denied").
    static bool Read(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                     std::string& error);
    /// The same checks, reading only the first `headBytes` into `head` and the file's size into `size`.
    static bool ReadHead(const std::filesystem::path& path, size_t maxBytes, size_t headBytes,
                         std::string& head, size_t& size, std::string& error);
};

} // namespace ostrel

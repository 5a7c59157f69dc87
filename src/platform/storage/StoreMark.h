#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ostrel {

/// The store's own note of what its write-ahead log must hold, kept in a small file beside it
/// ("save.db-mark"): the log's salts and its committed frames, rewritten after every commit. SQLite adopts
/// any log whose frames are whole, so a log copied from another store, or one cut short, would otherwise
/// change or roll back the progress without a word; the note lets the store tell them at open.
///
/// Each write is one 32-byte write at the start of an open file, without a sync: a kill keeps it (the
/// system's cache holds it), and a note one commit behind its log is accepted.
class StoreMark {
public:
    /// What the note says of the log.
    enum class State : uint32_t {
        Open = 1,    ///< the log of these salts holds `frames` committed frames not all in the file yet
        Copied = 2,  ///< every frame of the log of these salts is in the database file
        Closing = 3, ///< a clean stop is copying the whole log into the file and removing it
        Closed = 4,  ///< the database file holds everything; no log of ours has frames
        Fresh = 5,   ///< the database file holds everything and the next log to start is ours
    };
    /// One note.
    struct Note {
        State state = State::Fresh;
        uint32_t salt1 = 0, salt2 = 0, frames = 0;
        bool operator==(const Note&) const = default;
    };

    /// The note's file for the store `file`.
    static std::filesystem::path PathFor(const std::filesystem::path& file);
    /// The note kept for `file`: none when there is no note file; `damaged` is set when there is one that
    /// cannot be read as a note.
    static std::optional<Note> Read(const std::filesystem::path& file, bool& damaged);

    /// Opens (creating) the note file of `file` for writing; false with `error` when it cannot.
    bool Open(const std::filesystem::path& file, std::string& error);
    /// Closes the file.
    ~StoreMark();
    StoreMark() = default;
    StoreMark(const StoreMark&) = delete;
    StoreMark& operator=(const StoreMark&) = delete;

    /// True while the file is open.
    bool IsOpen() const { return _fd >= 0; }
    /// Writes `note` (nothing when it is the one written last); false when the write failed.
    bool Write(const Note& note);
    /// The note written last.
    const Note& Last() const { return _last; }

private:
    int _fd = -1;
    Note _last;
    bool _written = false;
};

} // namespace ostrel

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel {

class Engine;

/// `ostrel make-sounds`: turns the sounds the game makes by synthesis (the effects, the units' attack
/// sounds, the battle music) into WAV files beside their clip assets in the content folder, once, so the game
/// reads them instead of synthesising at every load and a designer can replace any file with a recording.
///
/// For every AudioClip asset of the loaded content it writes "<asset>.wav" when that file is missing
/// (every one with `overwrite`) and a synthesiser knows the clip, sets the asset's "file" to it, and
/// sets the asset's "length" to the file's length, so a headless run, which reads only the length,
/// times the clip as the mixer plays it. A clip with a WAV file of its own (a recording, a music loop)
/// keeps it; only its length is brought in line.
class SoundFiles {
public:
    /// What one run did, one line per clip touched, and the faults (file: what is wrong).
    struct Report {
        std::vector<std::string> written; ///< WAV files made
        std::vector<std::string> updated; ///< assets whose "file" or "length" changed
        std::vector<std::string> errors;
    };

    /// Runs over the clips of `engine`'s resources, loaded from `contentDir`.
    static Report Make(Engine& engine, const std::filesystem::path& contentDir, bool overwrite);
    /// The command: loads the content, runs Make and prints the report; exit code 0, or 2 on bad content
    /// or a file it could not write.
    static int Run(const std::filesystem::path& contentDir, bool overwrite);
};

} // namespace ostrel

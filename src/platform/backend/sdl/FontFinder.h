#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace ostrel {

/// Finds the game's font at run time: DejaVu Sans from the Debian package fonts-dejavu-core, in the
/// usual font folders, unless the player names another file.
class FontFinder {
public:
    /// The regular and bold faces in use.
    struct Faces {
        std::filesystem::path regular; ///< the everyday face
        std::filesystem::path bold;    ///< the regular face when no bold one is found
    };

    /// The folders searched, in order ($XDG_DATA_HOME/fonts, ~/.local/share/fonts, /usr/local/share/fonts,
    /// /usr/share/fonts).
    static std::vector<std::filesystem::path> SearchFolders();
    /// The faces to use: `overrideFile` (both faces) when given, else DejaVu Sans found in `folders`;
    /// empty paths when nothing is found.
    static Faces Find(const std::string& overrideFile, const std::vector<std::filesystem::path>& folders);
    /// The first file called `fileName` anywhere under `folders`, or empty.
    static std::filesystem::path Search(const std::string& fileName,
                                        const std::vector<std::filesystem::path>& folders);
};

} // namespace ostrel

/*
 * Locates font files by going through folders in order and stopping at the first match.
 * SearchFolders builds such a list from the environment, and Find calls Search once for each face
 * unless an override settles both.
 */
#include "platform/backend/sdl/FontFinder.h"

#include <cstdlib>
#include <system_error>

namespace ostrel {

namespace fs = std::filesystem;

std::vector<fs::path> FontFinder::SearchFolders() {
    std::vector<fs::path> folders;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset; otherwise it would yield the relative path "fonts".
    if (xdg && *xdg) folders.push_back(fs::path(xdg) / "fonts");
    if (home && *home) folders.push_back(fs::path(home) / ".local" / "share" / "fonts");
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/usr/share/fonts");
    return folders;
}

fs::path FontFinder::Search(const std::string& fileName, const std::vector<fs::path>& folders) {
    std::error_code ec;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder, ec)) continue;
        // The Debian package puts it in truetype/dejavu: look there first, then walk the folder.
        fs::path usual = folder / "truetype" / "dejavu" / fileName;
        if (fs::is_regular_file(usual, ec)) return usual;
        // With the error code overloads a failing walk does not throw: it ends this folder's
        // search and the next folder is tried.
        for (auto it =
                 fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
    return {};
}

FontFinder::Faces FontFinder::Find(const std::string& overrideFile, const std::vector<fs::path>& folders) {
    Faces faces;
    if (!overrideFile.empty()) {
        // The override is taken as given, without checking that the file exists.
        faces.regular = faces.bold = overrideFile;
        return faces;
    }
    faces.regular = Search("DejaVuSans.ttf", folders);
    faces.bold = Search("DejaVuSans-Bold.ttf", folders);
    // If the regular face is missing too, both paths stay empty.
    if (faces.bold.empty()) faces.bold = faces.regular;
    return faces;
}

} // namespace ostrel

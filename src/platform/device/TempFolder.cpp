/*
 * Creates a uniquely named folder and deletes it on replacement or destruction.
 */
#include "platform/device/TempFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace ostrel {

TempFolder::TempFolder(const std::string& prefix) {
    Make(prefix);
}

TempFolder::~TempFolder() {
    Remove();
}

std::string TempFolder::Make(const std::string& prefix) {
    // Comes before any step that can fail, so a failed Make leaves no folder held.
    Remove();
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return "no temporary folder: " + ec.message() + " (check TMPDIR)";
    std::string pattern = (temp / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) return "cannot make a temporary folder in " + temp.string();
    _path = pattern;
    return {};
}

void TempFolder::Remove() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    _path.clear();
}

} // namespace ostrel

/*
 * Makes a uniquely named folder on construction and deletes it on destruction, an empty path
 * meaning there is nothing to delete; also picks the tests' content folder.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace ostrel::test {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
    if (char* made = mkdtemp(pattern.data())) _path = made;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("OSTREL_CONTENT_DIR"); dir && *dir) return dir;
    return OSTREL_REPOSITORY_CONTENT_DIR;
}

} // namespace ostrel::test

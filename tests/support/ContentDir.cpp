/*
 * Finds the test content folder, treating an empty environment variable as unset.
 */
#include "support/ContentDir.h"

#include <cstdlib>

namespace ostrel::test {

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("OSTREL_CONTENT_DIR"); dir && *dir) return dir;
    return OSTREL_REPOSITORY_CONTENT_DIR;
}

} // namespace ostrel::test

#pragma once
#include <filesystem>

namespace ostrel::test {

/// The content folder the tests load: $OSTREL_CONTENT_DIR when set, else the repository's `content`, so
/// a test binary run directly finds it too.
std::filesystem::path ContentDir();

} // namespace ostrel::test

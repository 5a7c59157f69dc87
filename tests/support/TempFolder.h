#pragma once
#include <filesystem>
#include <string>

namespace ostrel::test {

/// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
/// object goes. `path()` is empty when no folder could be made.
class TempFolder {
public:
    /// `prefix` names the folder ("ostrel-test-" followed by six random characters by default).
    explicit TempFolder(const std::string& prefix = "ostrel-test-");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    /// `path() / part`.
    std::filesystem::path operator/(const std::filesystem::path& part) const { return _path / part; }

private:
    std::filesystem::path _path;
};

/// The content folder the tests load: $OSTREL_CONTENT_DIR when set, else the repository's `content`.
std::filesystem::path ContentDir();

} // namespace ostrel::test

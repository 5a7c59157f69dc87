#pragma once
#include <filesystem>
#include <string>

namespace ostrel {

/// A fresh, empty folder under the system's temporary folder (TMPDIR), removed with everything in it
/// when the object goes or makes another one.
class TempFolder {
public:
    /// Holds no folder until Make.
    TempFolder() = default;
    /// Makes one at once (see Make); `path()` is empty when that failed.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// Makes `prefix` followed by six random characters in the temporary folder, removing the folder held
    /// before; returns an empty text, or one line saying why there is none.
    std::string Make(const std::string& prefix);

    /// The folder, empty when there is none.
    const std::filesystem::path& path() const { return _path; }
    /// `path() / part`.
    std::filesystem::path operator/(const std::filesystem::path& part) const { return _path / part; }

private:
    void Remove();

    std::filesystem::path _path;
};

} // namespace ostrel

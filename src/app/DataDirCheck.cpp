/*
 * Picks the data folder for a command and refuses an unusable one with a single line of text,
 * asking the file system only for status and access. DataFolder makes the choice; the code here
 * then works out a label for where the path came from and puts it in front of its own refusals. An
 * existing folder is checked together with the store file in it, a missing one through its nearest
 * existing ancestor.
 */
#include "app/DataDirCheck.h"

#include <system_error>
#include <unistd.h>

#include "platform/device/DataFolder.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {

namespace fs = std::filesystem;

DataDirCheck::Result DataDirCheck::Choose(const std::string& explicitPath) {
    DataFolder::Environment env = DataFolder::Environment::FromProcess();
    DataFolder::Result chosen = DataFolder::Choose(explicitPath, env);
    Result result{chosen.path, chosen.error};
    if (!result.Ok()) return result;
    // The tests run in order of precedence and the first match gives the label. A relative
    // XDG_DATA_HOME is passed over and ends in the last, general label.
    std::string origin = !explicitPath.empty()  ? "--data-dir " + explicitPath
                         : !env.dataDir.empty() ? std::string(DataFolder::ENV_DATA_DIR) + "=" + env.dataDir
                         : !env.xdgDataHome.empty() && fs::path(env.xdgDataHome).is_absolute()
                             ? "XDG_DATA_HOME=" + env.xdgDataHome
                             : "the data folder " + result.path.string();

    std::error_code ec;
    fs::file_status status = fs::status(result.path, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            result.error = origin + ": " + result.path.string() + " is not a folder";
        } else if (access(result.path.c_str(), R_OK | X_OK) != 0) {
            result.error = origin + ": " + result.path.string() + " cannot be read";
        } else {
            fs::path store = result.path / StoreDatabase::FILE_NAME;
            fs::file_status storeStatus = fs::status(store, ec);
            if (fs::exists(storeStatus) && !fs::is_regular_file(storeStatus))
                result.error = origin + ": " + store.string() + " is not a file";
            else if (fs::exists(storeStatus) && access(store.c_str(), R_OK) != 0)
                result.error = origin + ": " + store.string() + " cannot be read";
            result.fresh = !fs::exists(storeStatus);
        }
        return result;
    }
    // Missing: fine, unless some folder on its way is a file.
    for (fs::path up = result.path.parent_path(); !up.empty(); up = up.parent_path()) {
        fs::file_status s = fs::status(up, ec);
        if (fs::exists(s)) {
            if (!fs::is_directory(s)) result.error = origin + ": " + up.string() + " is a file, not a folder";
            break;
        }
        // The root is its own parent, so without this the loop would not end.
        if (up == up.parent_path()) break;
    }
    result.fresh = true;
    return result;
}

} // namespace ostrel

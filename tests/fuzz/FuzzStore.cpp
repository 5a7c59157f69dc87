// Fuzz target: a save file made of arbitrary bytes. Opening it must either give a working store (the
// bytes were a valid store, or the damaged file was set aside and a fresh one made) or say why not;
// it never crashes. The opened store is then read and written once, as a start-up does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/storage/StoreDatabase.h"

namespace {

std::filesystem::path Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-fuzz-store-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        ostrel::Log::SetEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::filesystem::path folder = Scratch();
    if (folder.empty()) return 0;
    const std::filesystem::path file = folder / ostrel::StoreDatabase::FILE_NAME;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        ostrel::StoreDatabase::OpenResult opened = ostrel::StoreDatabase::Open(file);
        if (opened.Ok()) {
            ostrel::StoreDatabase& db = *opened.database;
            (void)db.Preferences().GetInt("BattlefieldLevel", 0);
            (void)db.Preferences().GetString("Fuzz", "");
            (void)db.Saves().GetInt("Board 0 0 Level");
            db.Preferences().SetInt("BattlefieldLevel", 1);
            db.Saves().SetInt("Board 0 0 Level", 2);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

// Fuzz target: a save file made of arbitrary bytes. Opening it must either give a working store (the
// bytes were a valid store, or the damaged file was set aside and a fresh one made) or say why not;
// it never crashes. The opened store is then read and written once, as a start-up does.
//
// An input that starts with "OSTSTORE" carries the store's companions too: then a 4-byte little-endian
// length and that many bytes of "save.db", a length and the bytes of "save.db-wal", and the rest is
// "save.db-mark" (each part is written only when it is not empty). Any other input is "save.db" alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    auto write = [](const std::filesystem::path& path, const uint8_t* bytes, size_t count) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    };
    auto part = [&](size_t& at, const char* suffix) {
        if (at + 4 > size) return;
        const size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8 | size_t(data[at + 2]) << 16 |
                              size_t(data[at + 3]) << 24;
        at += 4;
        const size_t count = std::min(length, size - at);
        if (count > 0 || suffix[0] == '\0') write(file.string() + suffix, data + at, count);
        at += count;
    };
    static constexpr char MAGIC[] = "OSTSTORE";
    if (size >= 8 && std::memcmp(data, MAGIC, 8) == 0) {
        size_t at = 8;
        part(at, "");
        part(at, "-wal");
        if (at < size) write(file.string() + "-mark", data + at, size - at);
    } else {
        write(file, data, size);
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

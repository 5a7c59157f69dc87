#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/EnumTable.h"
#include "platform/core/Log.h"
#include "platform/device/TempFolder.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel::test {

OSTREL_ENUM(StoredUnit, Infantry, Archer, Cavalry = 7)
OSTREL_ENUM(StoredColour, Red, Green)

/// Every byte of a file ("" when it is missing).
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Replaces a file's contents.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A temporary data folder with the log captured; the folder is removed after the test.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_folder.path().empty());
        Log::SetEnabled(true);
        Log::SetSink([this](LogLevel level, std::string_view text) {
            _log.push_back(std::string(Log::LevelName(level)) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        Log::SetSink({});
        Log::SetEnabled(false);
    }

    const std::filesystem::path& Folder() const { return _folder.path(); }
    std::filesystem::path File() const { return _folder / StoreDatabase::FILE_NAME; }
    const std::vector<std::string>& LogLines() const { return _log; }
    void ClearLog() { _log.clear(); }

    /// Opens the store, expecting a healthy file (or none): no error and nothing set aside.
    std::unique_ptr<StoreDatabase> OpenHealthy() {
        StoreDatabase::OpenResult opened = StoreDatabase::Open(File());
        EXPECT_TRUE(opened.Ok()) << opened.error;
        EXPECT_EQ(opened.playerMessage, "");
        return std::move(opened.database);
    }

private:
    TempFolder _folder{"ostrel-store-"};
    std::vector<std::string> _log;
};

} // namespace ostrel::test

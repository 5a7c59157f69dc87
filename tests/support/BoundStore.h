#pragma once
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "persistence/PlayerPrefs.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {

/// Opens the save store in `folder` and binds it as the game's, closing the one `db` held before (a
/// restart, as the game's next launch would see it).
inline void OpenBoundStore(const std::filesystem::path& folder, std::unique_ptr<StoreDatabase>& db) {
    PlayerPrefs::Bind(nullptr);
    db.reset();
    auto result = StoreDatabase::OpenInFolder(folder);
    ASSERT_TRUE(result.Ok()) << result.error;
    db = std::move(result.database);
    PlayerPrefs::Bind(db.get());
}

} // namespace ostrel

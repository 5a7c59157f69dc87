#pragma once
// Tests over the shipped content with the player's store in the test's own data folder: the game's types
// registered, every static reset before and after, the store bound, and the publisher's events and the
// persistent data path in that folder.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameContent.h"
#include "persistence/PlayerPrefs.h"
#include "platform/core/StaticState.h"
#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "platform/storage/StoreDatabase.h"
#include "support/BoundStore.h"
#include "support/TestWorld.h"

namespace ostrel::test {

class ShippedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        StaticState::ResetAll();
        OpenStore();
        if (HasFatalFailure()) return;
        PublisherSdk::SetDataFolder(world.dataDir());
        Application::SetPersistentDataPath(world.dataDir());
        ASSERT_EQ(world.LoadShippedContent(), "");
    }
    void TearDown() override {
        PublisherSdk::SetDataFolder({});
        PlayerPrefs::Bind(nullptr);
        StaticState::ResetAll();
    }

    /// Opens the store in the test's folder and binds it, closing the one open before (a restart).
    void OpenStore() { OpenBoundStore(world.dataDir(), db); }

    TestWorld world;
    std::unique_ptr<StoreDatabase> db;
};

} // namespace ostrel::test

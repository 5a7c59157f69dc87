/*
 * Writes events through the SDK and reads the file back as text, one JSON object on each line. The
 * folder set on the SDK is used first, then the application's data path. With neither, or when the
 * file cannot be written, the event is lost and an error is logged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "platform/device/PublisherSdk.h"
#include "support/TestWorld.h"

namespace ostrel {
namespace {

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed
// comparison.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class PublisherSdkTest : public ::testing::Test {
protected:
    // The folder is static and would carry over to the next test, and the fallback test depends on
    // none being set.
    void TearDown() override { PublisherSdk::SetDataFolder({}); }
    test::TestWorld world;
};

TEST_F(PublisherSdkTest, EventsAreAppendedAsJsonLinesInTheDataFolder) {
    PublisherSdk::SetDataFolder(world.dataDir());
    EXPECT_EQ(PublisherSdk::EventsFile(), world.dataDir() / "publisher-events.jsonl");
    PublisherSdk::GameStarted("7");
    PublisherSdk::GameFinished(true, 0, "8");
    PublisherSdk::GameFinished(false, 0, "8");
    // The lines are compared as plain text, so the key order is part of the expectation: the keys
    // stand in alphabetical order.
    EXPECT_EQ(Lines(PublisherSdk::EventsFile()),
              (std::vector<std::string>{
                  R"({"event":"game_started","level":"7"})",
                  R"({"event":"game_finished","level":"8","properties":{},"score":0,"success":true})",
                  R"({"event":"game_finished","level":"8","properties":{},"score":0,"success":false})"}));
}

TEST_F(PublisherSdkTest, WithoutAFolderTheApplicationDataPathServesAndWithNeitherEventsAreDropped) {
    // This event is not queued for later: once a path is set, the file holds level 2 alone.
    PublisherSdk::GameStarted("1");
    EXPECT_TRUE(world.Logged("error: PublisherSdk: no data folder; event dropped"));
    Application::SetPersistentDataPath(world.dataDir());
    PublisherSdk::GameStarted("2");
    EXPECT_EQ(Lines(world.dataDir() / PublisherSdk::EVENTS_FILE),
              (std::vector<std::string>{R"({"event":"game_started","level":"2"})"}));
}

TEST_F(PublisherSdkTest, AnUnwritableFolderIsOneLogLine) {
    // The parent folder does not exist either. The write is expected to fail with a log line, not
    // to create the folders.
    PublisherSdk::SetDataFolder(world.dataDir() / "missing" / "deeper");
    PublisherSdk::GameFinished(true, 0, "3");
    EXPECT_TRUE(world.Logged("error: PublisherSdk: cannot write"));
}

} // namespace
} // namespace ostrel

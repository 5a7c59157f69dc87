// The reward dialogs in the window: a script plays the first two levels as a player would, the
// victory of level 0 with x2, then level 1 won, its victory continued and the chest opened, which
// ends with the card shown, for a player past the tutorial. The game advances 1/60 s a frame, so the script's
// frames always meet the same screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "WindowSmoke.h"
#include "army/Tutorial.h"
#include "persistence/PlayerPrefs.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/storage/StoreDatabase.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using test::Rgb;
using test::WindowSmoke;

TEST_F(WindowSmoke, AnInputScriptReachesTheVictoryAndTheChestDialogs) {
    const char* env = std::getenv("OSTREL_CONTENT_DIR");
    if (!env) GTEST_SKIP() << "OSTREL_CONTENT_DIR is not set (CTest sets it to the repository's content)";
    // A player who has done the tutorial, which would otherwise lead level 1 to the buy button.
    fs::create_directories(dir / "data");
    {
        StoreDatabase::OpenResult opened = StoreDatabase::OpenInFolder(dir / "data");
        ASSERT_TRUE(opened.Ok()) << opened.error;
        PlayerPrefs::Bind(opened.database.get());
        Tutorial::SetTutorialState(Tutorial::DONE_STATE);
        PlayerPrefs::Bind(nullptr);
    }
    // Window pixels from the top-left corner.
    const fs::path script = dir / "two-levels.input";
    std::ofstream(script) << R"({"frame": 30, "type": "tap", "x": 397, "y": 844})"
                          << "\n" // battle
                          << R"({"frame": 450, "type": "tap", "x": 270, "y": 530})"
                          << "\n" // x2
                          << R"({"frame": 600, "type": "tap", "x": 397, "y": 844})"
                          << "\n" // battle
                          << R"({"frame": 1400, "type": "tap", "x": 270, "y": 650})"
                          << "\n" // continue
                          << R"({"frame": 1480, "type": "tap", "x": 270, "y": 630})"
                          << "\n"; // open
    const fs::path victoryShot = dir / "victory.png";
    const std::string options = "--scene Ostrel_MainScene --msaa 0 --input '" + script.string() +
                                "' --screenshot-at 440:'" + victoryShot.string() + "'";
    PixelImage card;
    if (!Play(env, options, card, 1660)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    PixelImage victory;
    std::string error;
    ASSERT_TRUE(PngFile::Read(victoryShot, victory, error)) << error;
    // Parts that show only their own colour, from the bottom-left corner.
    EXPECT_GT(DistinctColours(victory), 50u) << "not one flat colour";
    EXPECT_GT(ShareNear(victory, {340, 395}, {400, 465}, Rgb{0xFF, 0x95, 0x00}, 24), 0.8f)
        << "the victory dialog's x2 button";
    EXPECT_GT(DistinctColours(card), 50u) << "not one flat colour";
    EXPECT_GT(ShareNear(card, {128, 340}, {150, 420}, Rgb{0xF4, 0xF1, 0xEA}, 24), 0.8f) << "the chest's card";
}

} // namespace
} // namespace ostrel

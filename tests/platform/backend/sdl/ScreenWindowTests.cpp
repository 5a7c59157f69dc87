// The screen in the window, played at the fixed step from an input script: the anti-aliasing the driver
// gets, the interface and the board at the six phone and tablet sizes, and the squads' level badges.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowSmoke.h"
#include "support/ContentDir.h"

namespace ostrel {
namespace {

namespace fs = std::filesystem;

class ScreenWindowTest : public test::WindowSmoke {
protected:
    /// Runs the game from its first scene at `size` for `frames` frames, with the input script's lines
    /// (a tap on the grass at frame 5 unless given), and returns what it logged; false (the test
    /// skipped) when no Xvfb can run.
    bool Run(int width, int height, const std::string& extra, int frames, PixelImage& picture,
             std::string& output, std::string lines = {}) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            Skip("xvfb-run is not installed (scripts/bootstrap installs xvfb)");
            return false;
        }
        const fs::path script = dir / "tap.input", shot = dir / "shot.png", log = dir / "play.log";
        if (lines.empty())
            lines = R"({"frame": 5, "type": "tap", "x": )" + std::to_string(width / 2) + R"(, "y": )" +
                    std::to_string(height / 2) + "}\n";
        std::ofstream(script) << lines;
        fs::remove_all(dir / "data");
        std::ostringstream cmd;
        cmd << "ASAN_OPTIONS=detect_leaks=0 " << test::HANG_GUARD << "xvfb-run -a -s '-screen 0 "
            << width + 64 << "x" << height + 64 << "x24 -nolisten tcp' '" << OSTREL_BINARY << "' --content '"
            << test::ContentDir().string() << "' play --fixed-step --log --frames " << frames << " --size "
            << width << "x" << height << " --seed 7 --mute --input '" << script.string() << "' --data-dir '"
            << (dir / "data").string() << "' --screenshot '" << shot.string() << "' " << extra << " >'"
            << log.string() << "' 2>&1";
        const int status = std::system(cmd.str().c_str());
        std::ifstream in(log);
        output.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (output.find("Xvfb failed to start") != std::string::npos ||
            output.find("xvfb-run: error") != std::string::npos) {
            Skip("Xvfb cannot run here: " + output);
            return false;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        std::string error;
        EXPECT_TRUE(PngFile::Read(shot, picture, error)) << error;
        return !picture.empty();
    }
    /// Pixels of the level badge's navy plate in a picture.
    static size_t BadgePixels(const PixelImage& p) {
        size_t n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* px = p.At(x, y);
                n += Distance({px[0], px[1], px[2]}, {37, 71, 136}) < 40;
            }
        return n;
    }
    static std::string Line(const std::string& output, const std::string& start) {
        size_t at = output.find(start);
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    }
};

// Under a software rasteriser the window has no multisampling unless --msaa asks for it; on a GPU it
// has 4x.
TEST_F(ScreenWindowTest, AntiAliasingSuitsTheDriverUnlessAskedFor) {
    PixelImage picture;
    std::string output;
    if (!Run(540, 960, "", 30, picture, output)) return;
    const std::string window = Line(output, "Window: ");
    ASSERT_FALSE(window.empty()) << output;
    const bool software = window.find("llvmpipe") != std::string::npos ||
                          window.find("softpipe") != std::string::npos ||
                          window.find("SwiftShader") != std::string::npos;
    EXPECT_NE(window.find(software ? ", 0x anti-aliasing" : ", 4x anti-aliasing"), std::string::npos)
        << window;
    for (const char* samples : {"0", "4"}) {
        ASSERT_TRUE(Run(540, 960, std::string("--msaa ") + samples, 30, picture, output));
        EXPECT_NE(Line(output, "Window: ").find(std::string(", ") + samples + "x anti-aliasing"),
                  std::string::npos)
            << output;
    }
}

// At every size the picture is the screen's (lowered to 0.7 of a width above 800 as start-up does),
// and the top bar's money plate is where the reference layout puts it, scaled.
TEST_F(ScreenWindowTest, TheScreenAtSixSizes) {
    struct Size {
        int w, h;
    };
    for (const Size& size : {Size{540, 960}, Size{720, 1280}, Size{1080, 1920}, Size{1080, 2340},
                             Size{1536, 2048}, Size{2048, 2732}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        PixelImage picture;
        std::string output;
        if (!Run(size.w, size.h, "", 90, picture, output)) return;
        const int w = size.w > 800 ? std::max(800, static_cast<int>(size.w * 0.7)) : size.w;
        // The window keeps its size and the game is drawn smaller and stretched over it.
        const int h =
            size.w > 800 ? static_cast<int>(std::lround(size.h * static_cast<double>(w) / size.w)) : size.h;
        EXPECT_EQ(picture.width, w);
        EXPECT_NEAR(picture.height, h, 1);
        // The money plate: 210 x 76 reference units 14 from the right edge, in the 100-unit top bar.
        const float scale = std::min(w / 540.0f, h / 960.0f);
        // The coin on the money plate: 74 reference units left of the plate's centre, which is 14 + 105
        // from the right edge, in the middle of the 100-unit top bar (pictures count from the bottom).
        const test::Rgb coin = At(picture, {w - (14 + 105 + 74) * scale, h - 50 * scale});
        EXPECT_TRUE(coin.r > 200 && coin.g > 150 && coin.b < 120)
            << "the coin at the top right: " << coin.r << "," << coin.g << "," << coin.b;
        EXPECT_GT(DistinctColours(picture), 50u);
    }
}

// A first launch: the squad on the board wears its level's badge until the battle button is pressed,
// and none in the battle.
TEST_F(ScreenWindowTest, TheSquadsBadgeShowsBetweenBattlesOnly) {
    PixelImage battle;
    std::string output;
    const fs::path before = dir / "before.png";
    // BATTLE! is the tutorial's one button at first: its centre, from the top-left corner.
    if (!Run(540, 960, "--screenshot-at 90:'" + before.string() + "'", 200, battle, output,
             R"({"frame": 100, "type": "tap", "x": 395, "y": 845})"
             "\n"))
        return;
    PixelImage building;
    std::string error;
    ASSERT_TRUE(PngFile::Read(before, building, error)) << error;
    EXPECT_GT(BadgePixels(building), 100u) << "the badge between battles";
    EXPECT_EQ(BadgePixels(battle), 0u) << "no badge in battle";
}

} // namespace
} // namespace ostrel

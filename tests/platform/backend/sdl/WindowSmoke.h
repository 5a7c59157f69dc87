// The window smoke tests' fixture: `ostrel play` runs under Xvfb and writes its last frame; the
// picture is checked against where a headless copy of the same scene says things must be. Every run
// takes the fixed 1/60 s step, so a frame count means the same game time on a fast machine and on a
// starved one.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/GameContent.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/device/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ostrel::test {

namespace fs = std::filesystem;

constexpr int FRAMES = 120;
// Only a guard against a window that never closes: on one core shared with eight busy programs the
// longest window test takes about four minutes, so the guard leaves it several times that.
constexpr const char* HANG_GUARD = "timeout 1200 ";
constexpr int WIDTH = 540, HEIGHT = 960;

struct Rgb {
    int r, g, b;
};

class WindowSmoke : public ::testing::Test {
protected:
    WindowSmoke() : folder("ostrel-window-"), dir(folder.path()) {}

    /// Runs ostrel play under Xvfb at the fixed step; returns false (having skipped the test) when no Xvfb
    /// can run.
    bool Play(const fs::path& content, const std::string& sceneOption, PixelImage& picture,
              int frames = FRAMES) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            Skip("xvfb-run is not installed (scripts/bootstrap installs xvfb)");
            return false;
        }
        fs::path shot = dir / "last-frame.png", log = dir / "play.log";
        std::ostringstream cmd;
        cmd << "ASAN_OPTIONS=detect_leaks=0 " << HANG_GUARD
            << "xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten "
               "tcp' '"
            << OSTREL_BINARY << "' --content '" << content.string() << "' play --fixed-step " << sceneOption
            << " --frames " << frames << " --size " << WIDTH << "x" << HEIGHT
            << " --seed 12345 --mute --data-dir '" << (dir / "data").string() << "' --screenshot '"
            << shot.string() << "' >'" << log.string() << "' 2>&1";
        int status = std::system(cmd.str().c_str());
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (output.find("Xvfb failed to start") != std::string::npos ||
            output.find("xvfb-run: error") != std::string::npos || code == 3) {
            Skip("Xvfb cannot run here: " + output);
            return false;
        }
        EXPECT_EQ(code, 0) << output;
        std::string error;
        EXPECT_TRUE(PngFile::Read(shot, picture, error)) << error << "\n" << output;
        EXPECT_EQ(picture.width, WIDTH);
        EXPECT_EQ(picture.height, HEIGHT);
        return !picture.empty() && code == 0;
    }
    void Skip(const std::string& why) {
        skipped = why;
        std::cout << "[  SKIPPED ] " << why << "\n";
    }

    /// The same scene headless, stepped as far, so positions can be asked of it.
    static void Replica(test::TestWorld& world, const fs::path& content, const std::string& scene) {
        Screen::SetSize(WIDTH, HEIGHT);
        ASSERT_EQ(LoadGameContent(world.engine(), content), "");
        ASSERT_TRUE(world.LoadScene(scene));
        world.StepFrames(FRAMES);
        ASSERT_NE(Camera::main(), nullptr);
    }

    Rgb At(const PixelImage& p, glm::vec2 screen) const {
        int x = std::clamp(static_cast<int>(screen.x), 0, p.width - 1);
        int y = std::clamp(static_cast<int>(screen.y), 0, p.height - 1);
        const uint8_t* px = p.At(x, y);
        return {px[0], px[1], px[2]};
    }
    glm::vec2 Project(glm::vec3 world) const {
        glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static int Distance(Rgb a, Rgb b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static Rgb Of(const Color& c) {
        return {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
    }
    /// Plays the test content's floating-message scene for 40 frames with one tap at frame 5 (window
    /// pixels from the top-left corner); false as Play.
    bool TapInUiAnimationsScene(glm::vec2 at, PixelImage& picture) {
        const fs::path script = dir / "tap.input";
        std::ofstream(script) << R"({"frame": 5, "type": "tap", "x": )" << at.x << R"(, "y": )" << at.y
                              << "}\n";
        return Play(OSTREL_SDL_TEST_CONTENT, "--scene UiAnimationsScene --input '" + script.string() + "'",
                    picture, 40);
    }
    /// Pixels of a screen rect within `tolerance` of a colour, as a share of the rect.
    static float ShareNear(const PixelImage& p, glm::vec2 lo, glm::vec2 hi, Rgb colour, int tolerance) {
        int near = 0, all = 0;
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(p.height, static_cast<int>(hi.y)); ++y)
            for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(p.width, static_cast<int>(hi.x));
                 ++x) {
                const uint8_t* px = p.At(x, y);
                near += Distance({px[0], px[1], px[2]}, colour) <= tolerance;
                ++all;
            }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
    }
    static size_t DistinctColours(const PixelImage& p) {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < p.rgba.size() && seen.size() < 5000; i += 4 * 7)
            seen.insert(static_cast<uint32_t>(p.rgba[i]) << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
        return seen.size();
    }
    static void ScreenRect(const RectTransform& rt, glm::vec2& lo, glm::vec2& hi) {
        glm::vec3 c[4];
        rt.GetWorldCorners(c);
        lo = glm::vec2(c[0]);
        hi = glm::vec2(c[2]);
    }

    /// A screen point lies under a visible element of a screen-space canvas.
    static bool UnderInterface(glm::vec2 s) {
        for (Graphic* g : FindObjectsOfType<Graphic>()) {
            Canvas* canvas = g->GetComponentInParent<Canvas>();
            if (!g->isActiveAndEnabled() || !g->rectTransform() || !canvas || g->EffectiveAlpha() < 0.1f ||
                canvas->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay)
                continue;
            glm::vec2 lo, hi;
            ScreenRect(*g->rectTransform(), lo, hi);
            if (s.x >= lo.x && s.y >= lo.y && s.x <= hi.x && s.y <= hi.y) return true;
        }
        return false;
    }

    TempFolder folder;
    fs::path dir; // the picture, the log and the run's data folder
    std::string skipped;
};

inline bool Bluish(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g;
}
inline bool Reddish(Rgb c) {
    return c.r > c.b + 40 && c.r > c.g + 20;
}

} // namespace ostrel::test

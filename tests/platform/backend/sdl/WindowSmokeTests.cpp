#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/GameContent.h"
#include "app/GameSession.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelCatalog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "support/TestWorld.h"

// The window smoke test: `ostrel play` runs 120 frames under Xvfb and writes its last frame; the
// picture is checked against where a headless copy of the same scene says things must be.

namespace ostrel {
namespace {

namespace fs = std::filesystem;

constexpr int FRAMES = 120;
constexpr int WIDTH = 540, HEIGHT = 960;

struct Rgb {
    int r, g, b;
};

class WindowSmoke : public ::testing::Test {
protected:
    WindowSmoke() {
        std::string pattern = (fs::temp_directory_path() / "ostrel-window-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
    }
    ~WindowSmoke() override {
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }

    /// Runs ostrel play under Xvfb; returns false (having skipped the test) when no Xvfb can run.
    bool Play(const fs::path& content, const std::string& sceneOption, PixelImage& picture,
              int frames = FRAMES) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            Skip("xvfb-run is not installed (scripts/bootstrap installs xvfb)");
            return false;
        }
        fs::path shot = dir / "last-frame.png", log = dir / "play.log";
        std::ostringstream cmd;
        cmd << "ASAN_OPTIONS=detect_leaks=0 timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten "
               "tcp' '"
            << OSTREL_BINARY << "' --content '" << content.string() << "' play " << sceneOption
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

    fs::path dir; // the picture, the log and the run's data folder
    std::string skipped;
};

bool Bluish(Rgb c) {
    return c.b > c.r + 40 && c.b > c.g;
}
bool Reddish(Rgb c) {
    return c.r > c.b + 40 && c.r > c.g + 20;
}

// Our own scene holds one of every kind of thing the renderer draws.
TEST_F(WindowSmoke, TheTestSceneShowsEveryKindOfElement) {
    const fs::path content = OSTREL_SDL_TEST_CONTENT;
    PixelImage picture;
    if (!Play(content, "--scene SdlTestScene", picture)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    test::TestWorld world(12345);
    Replica(world, content, "SdlTestScene");
    EXPECT_GT(DistinctColours(picture), 200u) << "not one flat colour";

    Rgb ground = At(picture, Project({-4.5f, 0, 9}));
    EXPECT_TRUE(ground.g > ground.r + 20 && ground.g > ground.b)
        << "grass " << ground.r << "," << ground.g << "," << ground.b;
    Rgb sky = At(picture, {10, HEIGHT - 120});
    EXPECT_LT(Distance(sky, {0x87, 0xBD, 0xED}), 30) << "the camera's background";

    // Models: the player's in blue, the enemy's in red, shaded but keeping their side's colour.
    for (glm::vec3 p : {glm::vec3(2.4f, 0.6f, -3), glm::vec3(0, 1.0f, -3.0f)}) {
        Rgb c = At(picture, Project(p));
        EXPECT_TRUE(Bluish(c)) << "player model at " << p.x << "," << p.z << ": " << c.r << "," << c.g << ","
                               << c.b;
    }
    for (glm::vec3 p : {glm::vec3(2.4f, 0.9f, 3), glm::vec3(0, 1.8f, 5.4f)}) {
        Rgb c = At(picture, Project(p));
        EXPECT_TRUE(Reddish(c)) << "enemy model at " << p.x << "," << p.z << ": " << c.r << "," << c.g << ","
                                << c.b;
    }
    Rgb shadow = At(picture, Project({-4.5f, 0, -6})), grassBeside = At(picture, Project({-4.5f, 0, -8.5f}));
    EXPECT_LT(shadow.r + shadow.g + shadow.b + 20, grassBeside.r + grassBeside.g + grassBeside.b)
        << "a shadow darkens the ground under the floating block";

    // The slot's plus mark: white over its tile, the tile lighter than the grass around it.
    Rgb plus = At(picture, Project({2.4f, 0.03f, -5.4f}));
    EXPECT_GT(std::min({plus.r, plus.g, plus.b}), 200);
    Rgb tile = At(picture, Project({2.4f + 0.75f, 0.02f, -5.4f + 0.75f}));
    Rgb grass = At(picture, Project({2.4f + 1.6f, 0, -5.4f}));
    EXPECT_GT(tile.r + tile.g + tile.b, grass.r + grass.g + grass.b + 30);

    // The world-space bar faces the camera; 60 % of it is green, the rest its dark background.
    RectTransform* bar = nullptr;
    for (Image* image : FindObjectsOfType<Image>())
        if (image->GetName() == "Foreground") bar = image->rectTransform();
    ASSERT_NE(bar, nullptr);
    glm::vec3 corners[4];
    bar->GetWorldCorners(corners);
    auto along = [&](float u) {
        return Project(corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * 0.5f);
    };
    EXPECT_LT(Distance(At(picture, along(0.3f)), {0x4C, 0xD9, 0x64}), 60);
    EXPECT_LT(Distance(At(picture, along(0.85f)), {0x1A, 0x1A, 0x1E}), 40);

    // Screen-space UI: the bar, the coin sprite, the button with its label, in their places.
    glm::vec2 lo, hi;
    for (RectTransform* rt : FindObjectsOfType<RectTransform>()) {
        if (rt->GetName() == "TopBar") {
            ScreenRect(*rt, lo, hi);
            EXPECT_LT(Distance(At(picture, {lo.x + 8, hi.y - 8}), {0x1B, 0x2A, 0x4A}), 12);
            EXPECT_GT(ShareNear(picture, lo, hi, {255, 255, 255}, 40), 0.01f) << "the title's letters";
        } else if (rt->GetName() == "Button") {
            ScreenRect(*rt, lo, hi);
            EXPECT_GT(ShareNear(picture, lo, hi, {0xFF, 0x9F, 0x1C}, 12), 0.6f) << "the button's face";
            EXPECT_GT(ShareNear(picture, lo, hi, {255, 255, 255}, 40), 0.02f) << "its label";
        } else if (rt->GetName() == "Card") {
            // The archer's own model, painted into the card's picture in its blue.
            ScreenRect(*rt, lo, hi);
            int blue = 0;
            for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
                for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                    blue += Bluish(At(picture, {x, y}));
            EXPECT_GT(blue, 300) << "the card shows a blue archer";
            EXPECT_LT(Distance(At(picture, lo + glm::vec2(3, 3)), At(picture, lo - glm::vec2(6, 6))), 40)
                << "around the figure the card is see-through";
        } else if (rt->GetName() == "Badge") {
            ScreenRect(*rt, lo, hi);
            EXPECT_LT(Distance(At(picture, (lo + hi) * 0.5f), {0xFF, 0xD2, 0x3F}), 20) << "the coin's face";
            EXPECT_LT(Distance(At(picture, lo + glm::vec2(2, 2)), grass), 40) << "the coin is round";
        }
    }
}

// The game's own main scene: the boards' markings, the player's squads and the user interface.
TEST_F(WindowSmoke, TheMainSceneShowsTheBoardsSquadsAndInterface) {
    const char* env = std::getenv("OSTREL_CONTENT_DIR");
    if (!env) GTEST_SKIP() << "OSTREL_CONTENT_DIR is not set (CTest sets it to the repository's content)";
    const fs::path content = env;
    if (!fs::exists(content / "scenes" / "Ostrel_MainScene.json"))
        GTEST_SKIP() << "the content has no main scene yet";
    PixelImage picture;
    if (!Play(content, "", picture)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    // The game as the window ran it: a fresh save store, the same seed, the same number of frames.
    GameSession game;
    Random::InitState(12345);
    Screen::SetSize(WIDTH, HEIGHT);
    ASSERT_EQ(game.Open(content, "Ostrel_MainScene", std::nullopt), "");
    game.runner().StepFrames(FRAMES);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_GT(DistinctColours(picture), 50u) << "not one flat colour";

    // The slot markings of the player's board: where the replica has a visible plus mark, the
    // picture is lighter than the ground beside the slot.
    int marks = 0;
    for (SpriteRenderer* sprite : FindObjectsOfType<SpriteRenderer>()) {
        if (sprite->sprite != "builtin/plus" || sprite->color.a < 0.3f) continue;
        glm::vec3 p = sprite->transform()->position();
        glm::vec2 s = Project(p);
        if (s.x < 0 || s.y < 0 || s.x >= WIDTH || s.y >= HEIGHT || UnderInterface(s)) continue;
        Rgb mark = At(picture, s), beside = At(picture, Project(p + glm::vec3(1.6f, 0, 0)));
        EXPECT_GT(mark.r + mark.g + mark.b, beside.r + beside.g + beside.b + 60)
            << sprite->gameObject()->GetName();
        ++marks;
    }
    EXPECT_GT(marks, 0) << "the player's board shows its slot markings";

    // Squads: every unit model in view shows, in its own colour, where the replica puts it.
    int models = 0;
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        const Model* model = ModelCatalog::Find(renderer->mesh);
        if (!model || renderer->mesh.rfind("unit/", 0) != 0) continue;
        glm::vec3 centre =
            renderer->transform()->TransformPoint((model->boundsMin + model->boundsMax) * 0.5f);
        glm::vec2 s = Project(centre);
        if (s.x < 20 || s.y < 20 || s.x >= WIDTH - 20 || s.y >= HEIGHT - 20 || UnderInterface(s)) continue;
        Rgb c = At(picture, s), tint = Of(renderer->color);
        bool blue = tint.b > tint.r;
        EXPECT_TRUE(blue ? Bluish(c) || Distance(c, tint) < 120 : Reddish(c) || Distance(c, tint) < 120)
            << renderer->gameObject()->GetName() << " at " << s.x << "," << s.y << ": " << c.r << "," << c.g
            << "," << c.b;
        ++models;
    }
    EXPECT_GT(models, 0) << "the starting squad is on the board";

    // The interface: at least one screen-space image shows its own colour over most of its rect.
    int shown = 0;
    for (Image* image : FindObjectsOfType<Image>()) {
        RectTransform* rt = image->rectTransform();
        Canvas* canvas = image->GetComponentInParent<Canvas>();
        if (!rt || !canvas || canvas->rootCanvas()->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        if (image->EffectiveAlpha() < 0.9f || image->sprite) continue;
        glm::vec2 lo, hi;
        ScreenRect(*rt, lo, hi);
        if (hi.x - lo.x < 20 || hi.y - lo.y < 20 || lo.x < 0 || lo.y < 0 || hi.x > WIDTH || hi.y > HEIGHT)
            continue;
        if (ShareNear(picture, lo, hi, Of(image->color()), 24) > 0.4f) ++shown;
    }
    int texts = 0;
    for (Text* text : FindObjectsOfType<Text>())
        if (!text->text().empty()) ++texts;
    EXPECT_GT(shown + texts, 0) << "a UI element is on screen";
}

// A script plays the first two levels as a player would: the victory dialog of level 0 (x2), then
// level 1 won, its victory continued and the chest opened, which ends with the card shown.
TEST_F(WindowSmoke, AnInputScriptReachesTheVictoryAndTheChestDialogs) {
    const char* env = std::getenv("OSTREL_CONTENT_DIR");
    if (!env) GTEST_SKIP() << "OSTREL_CONTENT_DIR is not set (CTest sets it to the repository's content)";
    const fs::path script = dir / "two-levels.input";
    std::ofstream(script) << R"({"frame": 30, "type": "tap", "x": 397, "y": 870})"
                          << "\n" // battle
                          << R"({"frame": 450, "type": "tap", "x": 270, "y": 530})"
                          << "\n" // x2
                          << R"({"frame": 600, "type": "tap", "x": 397, "y": 870})"
                          << "\n" // battle
                          << R"({"frame": 1400, "type": "tap", "x": 270, "y": 650})"
                          << "\n" // continue
                          << R"({"frame": 1480, "type": "tap", "x": 270, "y": 630})"
                          << "\n"; // open
    const std::string options = "--fixed-step --msaa 0 --input '" + script.string() + "'";
    struct Shot {
        int frames;
        const char* what;
        glm::vec2 lo, hi; // a part of it that shows only its colour, from the bottom-left corner
        Rgb colour;
    } shots[] = {
        {440, "the victory dialog's x2 button", {340, 395}, {400, 465}, {0xFF, 0x95, 0x00}},
        {1660, "the chest dialog's card", {128, 340}, {150, 420}, {0xF4, 0xF1, 0xEA}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        std::error_code ignored;
        fs::remove_all(dir / "data", ignored); // a fresh game each time
        PixelImage picture;
        if (!Play(env, options, picture, shot.frames)) {
            if (!skipped.empty()) GTEST_SKIP() << skipped;
            return;
        }
        EXPECT_GT(DistinctColours(picture), 50u) << "not one flat colour";
        EXPECT_GT(ShareNear(picture, shot.lo, shot.hi, shot.colour, 24), 0.8f);
    }
}

// A replay script with a fault is refused before any window opens, naming the file and line.
TEST_F(WindowSmoke, ABadInputScriptIsRefusedWithItsPlace) {
    const fs::path script = dir / "press.input";
    std::ofstream(script) << "# press the battle button\n"
                          << R"({"frame": 10, "type": "tap", "x": 270, "y": 880})"
                          << "\n"
                          << R"({"frame": 20, "type": "press", "x": 270, "y": 880})"
                          << "\n";
    const fs::path log = dir / "play.log";
    std::ostringstream cmd;
    cmd << "ASAN_OPTIONS=detect_leaks=0 '" << OSTREL_BINARY << "' --content '" << OSTREL_SDL_TEST_CONTENT
        << "' play --frames 1 --mute --data-dir '" << (dir / "data").string() << "' --input '"
        << script.string() << "' >'" << log.string() << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << output;
    EXPECT_NE(output.find(script.string() + ":3: unknown type \"press\""), std::string::npos) << output;
}

} // namespace
} // namespace ostrel

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "WindowSmoke.h"
#include "app/GameContent.h"
#include "app/GameSession.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/device/TempFolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelCatalog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "support/ContentDir.h"
#include "support/TestWorld.h"

// The window smoke test: `ostrel play` runs 120 frames under Xvfb and writes its last frame; the
// picture is checked against where a headless copy of the same scene says things must be.

namespace ostrel {
namespace {

namespace fs = std::filesystem;
using test::Bluish;
using test::FRAMES;
using test::HEIGHT;
using test::Reddish;
using test::Rgb;
using test::WIDTH;
using test::WindowSmoke;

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
    const fs::path content = test::ContentDir();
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

// The test content's floating-message scene, tapped once.
class MessageWindow : public WindowSmoke {
protected:
    /// Plays the scene for 40 frames with one tap at frame 5 (window pixels from the top-left corner);
    /// false as Play.
    bool TapInUiAnimationsScene(glm::vec2 at, PixelImage& picture) {
        const fs::path script = dir / "tap.input";
        std::ofstream(script) << R"({"frame": 5, "type": "tap", "x": )" << at.x << R"(, "y": )" << at.y
                              << "}\n";
        return Play(OSTREL_SDL_TEST_CONTENT, "--scene UiAnimationsScene --input '" + script.string() + "'",
                    picture, 40);
    }
};

// A press replayed from a script reaches a button as a real click does: the refusal it shows floats
// over the middle of the screen, above the dialog that stands there.
TEST_F(MessageWindow, AReplayedPressShowsTheFloatingMessageOverTheCentre) {
    PixelImage picture;
    // The button sits at the bottom centre, 80 to 200 pixels above the lower edge.
    if (!TapInUiAnimationsScene({270, 820}, picture)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    // 35 frames (0.58 s at the fixed step) after the press the message is whole and between the centre
    // and 100 pixels above it (picture rows count from the bottom here).
    const float white = ShareNear(picture, {40, 440}, {500, 620}, {255, 255, 255}, 60);
    EXPECT_GT(white, 0.03f) << "the message's letters over the middle, not under the dialog";
    // Its dark outline keeps it readable over any ground.
    EXPECT_GT(ShareNear(picture, {40, 440}, {500, 620}, {0x1B, 0x1B, 0x24}, 40), 0.01f)
        << "the letters' outline";
    EXPECT_LT(ShareNear(picture, {0, 660}, {540, 960}, {255, 255, 255}, 60), 0.001f)
        << "nothing else is white";
}

// The longest refusal shrinks to fit a narrow screen instead of running off both sides.
TEST_F(MessageWindow, ALongRefusalFitsTheScreen) {
    PixelImage picture;
    // The small button in the lower-left corner refuses with "You can't hide your last unit".
    if (!TapInUiAnimationsScene({40, 930}, picture)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    EXPECT_GT(ShareNear(picture, {40, 440}, {500, 620}, {255, 255, 255}, 60), 0.03f)
        << "the message is shown";
    EXPECT_EQ(ShareNear(picture, {0, 440}, {6, 620}, {255, 255, 255}, 60), 0)
        << "no letter cut at the left edge";
    EXPECT_EQ(ShareNear(picture, {534, 440}, {540, 620}, {255, 255, 255}, 60), 0) << "nor at the right";
}

// A first launch as a player meets it: through the start-up scenes to the main scene, where the
// tutorial shows only the battle button with the hand tapping onto it; then the settings dialog,
// opened with its button by a replayed tap.
TEST_F(WindowSmoke, AFirstLaunchShowsTheTutorialsHandAndTheSettingsDialogOpens) {
    const fs::path content = test::ContentDir();
    // In pixels from the lower-left corner of the 540 x 960 window, as the main scene lays them out.
    const glm::vec2 battleLo{272, 60}, battleHi{522, 172}, buyLo{18, 60}, buyHi{268, 172};
    const Rgb orange{0xFF, 0x95, 0x00}, blue{0x3D, 0x7B, 0xFF}, skin{0xFF, 0xE0, 0xBD};
    PixelImage picture;
    if (!Play(content, "", picture, 175)) {
        if (!skipped.empty()) GTEST_SKIP() << skipped;
        return;
    }
    EXPECT_GT(ShareNear(picture, battleLo, battleHi, orange, 40), 0.4f) << "the battle button shows";
    EXPECT_LT(ShareNear(picture, buyLo, buyHi, blue, 40), 0.02f) << "the buy button waits for its step";
    EXPECT_GT(ShareNear(picture, {357, 0}, {437, 172}, skin, 40), 0.05f)
        << "the hand taps onto the battle button";

    const fs::path script = dir / "settings.input";
    std::ofstream(script) << "# the settings button at the top left\n"
                          << R"({"frame": 60, "type": "tap", "x": 54, "y": 50})"
                          << "\n";
    fs::remove_all(dir / "data");
    if (!Play(content, "--input '" + script.string() + "'", picture, 200)) return;
    const Rgb panel{0x1B, 0x28, 0x38}, row{0x2F, 0x4A, 0x6B};
    EXPECT_GT(ShareNear(picture, {40, 140}, {500, 820}, panel, 20) +
                  ShareNear(picture, {40, 140}, {500, 820}, row, 20),
              0.5f)
        << "the settings panel covers the middle of the screen";
    EXPECT_GT(ShareNear(picture, {70, 618}, {470, 702}, row, 20), 0.4f) << "the sound row is in place";
}

// The play-through in the window plays on a fresh store of its own: the player's data folder is never
// touched, and the temporary store is gone when the window closes.
TEST_F(WindowSmoke, ThePlayThroughInTheWindowLeavesThePlayersSaveAlone) {
    const std::string content = test::ContentDir().string();
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/bootstrap installs xvfb)";
    const fs::path player = dir / "player", temp = dir / "tmp", log = dir / "play.log";
    fs::create_directories(player);
    fs::create_directories(temp);
    std::ostringstream cmd;
    cmd << "ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME='" << player.string() << "' TMPDIR='" << temp.string()
        << "' " << test::HANG_GUARD << "xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' '"
        << OSTREL_BINARY << "' --content '" << content << "' play --simulate --fixed-step --frames " << FRAMES
        << " --size " << WIDTH << "x" << HEIGHT << " --mute >'" << log.string() << "' 2>&1";
    int status = std::system(cmd.str().c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (output.find("Xvfb failed to start") != std::string::npos ||
        output.find("xvfb-run: error") != std::string::npos || code == 3)
        GTEST_SKIP() << "Xvfb cannot run here: " << output;
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(fs::is_empty(player)) << "nothing written into the player's data folder";
    bool storeLeft = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp))
        storeLeft = storeLeft || entry.path().filename().string().rfind("ostrel-watch-", 0) == 0;
    EXPECT_FALSE(storeLeft) << "the temporary store is removed at the end";
}

// The start-up benchmark stops its clock on the line the game prints once its first frame is shown.
TEST_F(WindowSmoke, TheFirstFrameIsMarkedOnce) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/bootstrap installs xvfb)";
    const fs::path out = dir / "play.out", err = dir / "play.err";
    std::ostringstream cmd;
    cmd << "ASAN_OPTIONS=detect_leaks=0 " << test::HANG_GUARD
        << "xvfb-run -a -s '-screen 0 1280x1024x24 -nolisten tcp' '" << OSTREL_BINARY << "' --content '"
        << OSTREL_SDL_TEST_CONTENT
        << "' play --scene SdlTestScene --fixed-step --frames 3 --mute --mark-first-frame --data-dir '"
        << (dir / "data").string() << "' >'" << out.string() << "' 2>'" << err.string() << "'";
    int status = std::system(cmd.str().c_str());
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string said = read(err);
    if (said.find("Xvfb failed to start") != std::string::npos ||
        said.find("xvfb-run: error") != std::string::npos || code == 3)
        GTEST_SKIP() << "Xvfb cannot run here: " << said;
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(read(out), "first frame\n");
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

#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <nlohmann/json.hpp>

#include "persistence/Storage.h"
#include "platform/backend/web/WebLoop.h"
#include "platform/backend/web/WebPage.h"
#include "platform/device/Browser.h"
#endif

#include "app/FrameShots.h"
#include "app/GameContent.h"
#include "app/PlayBench.h"
#include "app/SdlHapticsBackend.h"
#include "persistence/PlayerPrefs.h"
#include "platform/backend/sdl/SdlRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/DataFolder.h"
#include "platform/device/PublisherSdk.h"
#include "platform/device/Screen.h"
#include "platform/device/TempFolder.h"
#include "platform/input/InputReplay.h"
#include "platform/render/RenderWorld.h"
#include "platform/storage/StoreDatabase.h"
#include "shell/HapticsSystem.h"
#include "shell/HeadlessHapticsBackend.h"
#include "shell/SaveNoticeView.h"

namespace ostrel {

namespace {
constexpr long long BENCH_FRAMES = 600;
}

PlayCommand::PlayCommand(CLI::App& app) {
    _command = app.add_subcommand("play", "Play the game in a window (540x960 by default)");
    _command->add_option("--data-dir", _dataDir,
                         "Data folder (default: $OSTREL_DATA_DIR or ~/.local/share/ostrel)");
    _command->add_option("--size", _size, "Window size WxH")->capture_default_str();
    _command->add_option("--safe-area-insets", _safeArea,
                         "TOP,RIGHT,BOTTOM,LEFT: pretend the display has a notch or rounded corners that "
                         "reach this many pixels in from each edge (a desktop has none)");
    _command->add_option("--frames", _frames,
                         "Quit after this many frames (default: when the window closes)");
    _command->add_option("--screenshot", _screenshot, "Write a PNG of the last frame to FILE");
    _command->add_option("--screenshot-at", _shotsAt,
                         "FRAME:FILE, repeatable: write a PNG of frame FRAME (from 0, as --frames counts)");
    _command->add_option("--seed", _seed, "Random seed (default: a new one every run)");
    _command->add_option("--scene", _scene, "Start in this scene instead of the first scene");
    _command->add_option("--font", _font, "Font file for every text (default: DejaVu Sans)");
    _command->add_option("--msaa", _msaa,
                         "Anti-aliasing samples, 0 for none (default: 4 on a GPU, none under a software "
                         "rasteriser)");
    _command->add_flag("--bench", _bench,
                       "Fill both boards, run flat out and print frame times (600 frames)");
    _command->add_option(
        "--input", _input,
        "Replay timed input events from FILE (one JSON object per line) from the first frame");
    _command->add_flag("--mute", _mute, "Open no sound device");
    _command->add_flag("--fixed-step", _fixedStep,
                       "Advance the game 1/60 s every frame whatever the real time, so that a run "
                       "with --input and --frames plays the same every time");
    _command->add_flag(
        "--simulate", _simulate,
        "Watch the play-through play the levels at its time scale (on a fresh store unless --data-dir)");
    _command->add_flag("--log", _log, "Write the engine's log to standard error");
    _command->add_flag("--mark-first-frame", _markFirstFrame,
                       "Print \"first frame\" on standard output once the first frame is on screen "
                       "(for timing the start)");
}

bool PlayCommand::parsed() const {
    return _command->parsed();
}

bool PlayCommand::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch leftovers: "540x960" converts three items and
    // passes, "540x960px" converts four and "540" only one, so both fail. The outputs are written
    // only after the range check, so a failed call leaves them as they were.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

bool PlayCommand::ParseInsets(const std::string& text, Screen::Insets& insets) {
    float top = 0, right = 0, bottom = 0, left = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &top, &right, &bottom, &left, &rest) != 4) return false;
    for (float v : {top, right, bottom, left})
        if (!(v >= 0 && v <= 8192)) return false;
    insets = {left, right, top, bottom};
    return true;
}

namespace {

// The save store the game reads and writes the board, money and progress in, bound for the game while
// the command runs. Unbinds when it goes, after the engine and everything in it.
class BoundStore {
public:
    // Runs on the loading thread. The database is kept only on success, so a failed open leaves
    // open() false, and that is how Run learns of the failure once it has joined the thread.
    bool Open(const std::filesystem::path& folder) {
        StoreDatabase::OpenResult store = StoreDatabase::OpenInFolder(folder);
        if (!store.Ok()) {
            std::cerr << "ostrel play: cannot open the save store in " << folder.string() << ": "
                      << store.error << "\n";
            return false;
        }
        if (!store.playerMessage.empty()) {
            std::cerr << "ostrel play: " << store.playerMessage << "\n";
            SaveNoticeView::Pending = store.playerMessage; // and in the window, when the main scene starts
        }
        _database = std::move(store.database);
        PlayerPrefs::Bind(_database.get());
        PublisherSdk::SetDataFolder(folder);
        return true;
    }
    bool open() const { return _database != nullptr; }
    // The body runs before the member is destroyed, so the preferences let go of the database
    // while it still exists. A store that never opened has bound nothing and has nothing to undo.
    ~BoundStore() {
        if (!_database) return;
        PlayerPrefs::Bind(nullptr);
        PublisherSdk::SetDataFolder({});
    }

private:
    std::unique_ptr<StoreDatabase> _database;
};

// `from` is the number of warnings already printed. Run passes 0 after opening the window and that
// count after the game loop, so no warning appears twice.
void PrintWarnings(const SdlRunner& runner, size_t from) {
    for (size_t i = from; i < runner.warnings().size(); ++i)
        std::cerr << "ostrel play: " << runner.warnings()[i] << "\n";
}

} // namespace

std::string PlayCommand::CheckOptions() const {
    if (_command->count("--frames") && _frames <= 0)
        return "--frames takes a number of frames above 0 (got " + std::to_string(_frames) + ")";
    if (_msaa && *_msaa != 0 && *_msaa != 2 && *_msaa != 4 && *_msaa != 8)
        return "--msaa takes 0, 2, 4 or 8 samples (got " + std::to_string(*_msaa) + ")";
    if (_command->count("--scene") && _scene.empty()) return "--scene takes a scene name (got \"\")";
    return {};
}

namespace {
#ifdef __EMSCRIPTEN__
// The page's side of the game: saves copied to IndexedDB after each commit, a refused store told in the
// window, links in a new tab, and the status the page's automation reads.
void ConnectPage(Engine& engine) {
    StoreDatabase::SetCommitListener(&WebPage::StoreCommitted);
    if (std::string refused = WebPage::StoreRefusal(); !refused.empty()) {
        std::cerr << "ostrel play: the browser keeps no saves: " << refused << "\n";
        SaveNoticeView::Pending = "This browser does not keep your progress (" + refused +
                                  "). You can play, but what you win is lost when the page closes.";
    }
    Browser::SetLauncher([](const std::vector<std::string>& argv) {
        WebPage::OpenInNewTab(argv.back());
        return true;
    });
    WebPage::SetStatus([&engine] {
        nlohmann::json status = {{"scene", engine.activeScene().name()},
                                 {"frame", Time::frameCount()},
                                 {"level", Storage::BattlefieldLevel.Value()},
                                 {"money", Storage::Money.Value()}};
        return status.dump();
    });
}
#endif

// Everything a game in the window holds while it runs, in the order it must go: the store after the
// engine and everything in it. On the heap, since in the browser it outlives Run.
struct PlaySession {
    BoundStore store;
    Engine engine;
    SdlRunner runner{engine};
    std::optional<InputReplay> replay;
    std::optional<FrameShots> pictures;
};
} // namespace

int PlayCommand::Run(const std::optional<std::string>& contentOption) {
    if (std::string wrong = CheckOptions(); !wrong.empty()) {
        std::cerr << "ostrel play: " << wrong << "\n";
        return 2;
    }
    SdlRunOptions options;
    if (!ParseSize(_size, options.width, options.height)) {
        std::cerr << "ostrel play: --size takes WxH, e.g. 540x960 (got \"" << _size << "\")\n";
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // The page lays the canvas out over the viewport: the window is that size, whatever --size says.
    if (glm::ivec2 css = WebPage::CanvasCssSize(); css.x > 0 && css.y > 0) {
        options.width = css.x;
        options.height = css.y;
    }
#endif
    Screen::Insets insets;
    if (!_safeArea.empty() && !ParseInsets(_safeArea, insets)) {
        std::cerr
            << "ostrel play: --safe-area-insets takes TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 90,0,40,0 (got \""
            << _safeArea << "\")\n";
        return 2;
    }
    std::filesystem::path content, dataPath;
    TempFolder watchFolder;
    if (!FindFolders(contentOption, watchFolder, content, dataPath)) return 2;
    std::optional<InputScript> script;
    if (!LoadInputScript(script)) return 2;
    std::vector<std::pair<long long, std::string>> shots;
    std::string shotError;
    if (!FrameShots::Parse(_shotsAt, shots, shotError)) {
        std::cerr << "ostrel play: " << shotError << "\n";
        return 2;
    }
    if (_log) Log::SetEnabled(true);
    Random::InitState(_seed ? *_seed : std::random_device{}());

    auto session = std::make_unique<PlaySession>();
    BoundStore& store = session->store;
    Engine& engine = session->engine;
    SdlRunner& runner = session->runner;
    FillWindowOptions(content, options);
    auto load = [&] {
        if (!store.Open(dataPath)) return std::string(); // said
        std::string report = LoadGameContent(engine, content);
#ifdef __GLIBC__
        // The parsed text of the content is freed by now, in this thread's own heap, which the game's
        // thread never reuses: its pages go back rather than stay resident.
        malloc_trim(0);
#endif
        return report;
    };
    std::string error;
#ifdef __EMSCRIPTEN__
    // The browser has one thread: the store and the content load before the window opens.
    std::string report = load();
    const bool windowOpen = runner.OpenWindow(options, error);
#else
    // The store opens and the content loads on another thread while the window opens, which is mostly
    // waiting for the display and the GL driver: neither touches what the other does.
    std::future<std::string> loading = std::async(std::launch::async, load);
    const bool windowOpen = runner.OpenWindow(options, error);
    std::string report = loading.get();
#endif
    if (!store.open()) return 2;
    if (!report.empty()) {
        std::cerr << "ostrel play: the content in " << content.string() << " has errors:\n" << report;
        return 2;
    }
    Application::SetPersistentDataPath(dataPath);
    // --log keeps the log on in every scene, whatever the application settings switch at start-up.
    if (_log)
        engine.sceneLoaded.Add(
            Event<const std::string&>::Function([](const std::string&) { Log::SetEnabled(true); }));

    if (!windowOpen || !runner.Open(options, error)) {
        std::cerr << "ostrel play: cannot open the game window (" << error << ").\n"
                  << "Without a display the game runs headless: `ostrel battle` fights a battle, and the "
                     "play-through lets the game play its levels by itself.\n";
        return NO_DISPLAY;
    }
    PrintWarnings(runner, 0);
    const size_t warned = runner.warnings().size();
    if (!options.pageSafeArea) Screen::SetSafeAreaInsets(insets);

#ifdef __EMSCRIPTEN__
    ConnectPage(engine);
#endif
    StartScene start;
    if (!LoadStartScene(engine, start)) return 2;

    HapticsSystem::Get().SetBackend(std::make_unique<SdlHapticsBackend>(runner.rumble()));
    if (script) session->replay.emplace(std::move(*script));
    if (!shots.empty()) session->pictures.emplace(std::move(shots));
#ifdef __EMSCRIPTEN__
    (void)warned;
    const bool bench = _bench;
    PlaySession* running = session.release(); // the page's for as long as it shows the game
    WebLoop::Start([running, bench, start, ready = false]() mutable {
        const bool more = running->runner.Step();
        const std::string& scene = running->engine.activeScene().name();
        if (!ready && (scene == MAIN_SCENE || scene == SIMULATION_SCENE)) {
            ready = true;
            WebPage::MarkReady();
        }
        if (!more) {
            running->runner.Finish();
            if (bench) PrintBench(running->runner, start);
        }
        return more;
    });
    return 0;
#else
    int code = runner.Run();
    session->pictures.reset();
    session->replay.reset();
    HapticsSystem::Get().SetBackend(std::make_unique<HeadlessHapticsBackend>());
    PrintWarnings(runner, warned);

    if (_bench) PrintBench(runner, start);
    return code;
#endif
}

bool PlayCommand::FindFolders(const std::optional<std::string>& contentOption, TempFolder& watchFolder,
                              std::filesystem::path& content, std::filesystem::path& dataPath) {
    std::optional<std::filesystem::path> explicitDir;
    if (contentOption) explicitDir = *contentOption;
    content = FindContentDir(explicitDir);
    if (content.empty()) {
        std::cerr << "ostrel play: content folder not found (use --content DIR or OSTREL_CONTENT_DIR)\n";
        return false;
    }
    // The play-through buys, merges and stores as it plays: it never plays on the player's own save unless
    // --data-dir names a folder for it.
#ifndef __EMSCRIPTEN__
    if (_simulate && _dataDir.empty()) {
        if (!watchFolder.Make("ostrel-watch-").empty()) {
            std::cerr << "ostrel play: no temporary folder for the play-through (check TMPDIR)\n";
            return false;
        }
        _dataDir = watchFolder.path().string();
    }
#else
    // In the browser the play-through plays on the page's own store: a fresh browser profile is the
    // fresh store, and what it plays is kept and reloaded as a player's game is.
    (void)watchFolder;
#endif
    if (_simulate && _scene.empty()) _scene = SIMULATION_SCENE;
    DataFolder::Result data = DataFolder::Resolve(_dataDir);
    if (!data.Ok()) {
        std::cerr << "ostrel play: " << data.error << "\n";
        return false;
    }
    dataPath = data.path;
    return true;
}

// No --input is a success that leaves the optional empty, and Run then makes no replay. Errors are
// printed one to a line, so a script with several mistakes can be corrected in one go.
bool PlayCommand::LoadInputScript(std::optional<InputScript>& script) const {
    if (_input.empty()) return true;
    std::vector<std::string> errors;
    script = InputScript::Load(_input, errors);
    if (script) return true;
    std::cerr << "ostrel play: the input script has errors:\n";
    for (const std::string& e : errors)
        std::cerr << e << "\n";
    return false;
}

void PlayCommand::FillWindowOptions(const std::filesystem::path& content, SdlRunOptions& options) const {
    options.frames = _bench && _frames <= 0 ? BENCH_FRAMES : _frames;
    options.screenshot = _screenshot;
    options.bench = _bench;
    options.font = _font;
    options.contentRoot = content;
    options.sound = !_mute;
    options.fixedStep = _fixedStep ? 1.0 / 60.0 : 0;
    options.multisamples = _msaa ? std::max(0, *_msaa) : SdlWindow::AUTO_SAMPLES;
#ifdef __EMSCRIPTEN__
    options.pageSafeArea = _safeArea.empty(); // the notch and the rounded corners, as the page sees them
#endif
    if (_markFirstFrame)
        options.firstShown = [] {
            std::cout << "first frame" << std::endl; // flushed: the benchmark's clock stops on it
        };
}

bool PlayCommand::LoadStartScene(Engine& engine, StartScene& start) const {
    // --scene, else for --bench the main scene, else the scene the game starts in.
    const std::string scene = !_scene.empty() ? _scene : _bench ? MAIN_SCENE : FIRST_SCENE;
    if (!engine.LoadSceneNow(scene)) {
        std::cerr << "ostrel play: the content has no scene \"" << scene << "\"\n";
        return false;
    }
    start.shown = scene;
    // Only a benchmark without a named scene gets the filled boards. Otherwise `squads` stays 0,
    // and PrintBench leaves the squad count out of its report.
    if (_scene.empty() && _bench) {
        // The benchmark's load: after the first frame has built the battle, both boards full of squads
        // of nine, fighting.
        engine.Frame(Time::kFixedStep);
        // Has to follow the frame above, as it looks for the battlefield and both boards and
        // places nothing when they are not there yet.
        start.squads = PlayBench::FillBoardsAndFight(engine);
    }
    return true;
}

void PlayCommand::PrintBench(const SdlRunner& runner, const StartScene& start) {
    const GlRenderer::Counts& c = runner.renderer().counts();
    glm::ivec2 size = runner.window().drawableSize();
    std::cout << "bench: " << runner.stats().count() << " frames of " << start.shown << " at " << size.x
              << "x" << size.y << " on " << runner.window().rendererName() << ", "
              << runner.window().multisamples() << "x MSAA\n"
              << "bench: " << (start.squads ? std::to_string(start.squads) + " squads, " : std::string())
              << c.scene.models << " models of " << c.scene.parts << " parts, " << c.scene.shadows
              << " shadows, " << c.scene.particles << " particles, " << c.uiElements
              << " screen UI elements, " << c.drawCalls << " draw calls a frame\n"
              << runner.stats().Report();
}

} // namespace ostrel

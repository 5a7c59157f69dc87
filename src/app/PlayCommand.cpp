#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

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
    _command->add_option("--frames", _frames,
                         "Quit after this many frames (default: when the window closes)");
    _command->add_option("--screenshot", _screenshot, "Write a PNG of the last frame to FILE");
    _command->add_option("--screenshot-at", _shotsAt,
                         "FRAME:FILE, repeatable: write a PNG of frame FRAME (from 0, as --frames counts)");
    _command->add_option("--seed", _seed, "Random seed (default: a new one every run)");
    _command->add_option("--scene", _scene, "Start in this scene instead of the first scene");
    _command->add_option("--font", _font, "Font file for every text (default: DejaVu Sans)");
    _command->add_option("--msaa", _msaa, "Anti-aliasing samples, 0 for none")->capture_default_str();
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
}

bool PlayCommand::parsed() const {
    return _command->parsed();
}

bool PlayCommand::ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

int PlayCommand::Run(const std::optional<std::string>& contentOption) {
    SdlRunOptions options;
    if (!ParseSize(_size, options.width, options.height)) {
        std::cerr << "ostrel play: --size takes WxH, e.g. 540x960 (got \"" << _size << "\")\n";
        return 2;
    }
    std::optional<std::filesystem::path> explicitDir;
    if (contentOption) explicitDir = *contentOption;
    std::filesystem::path content = FindContentDir(explicitDir);
    if (content.empty()) {
        std::cerr << "ostrel play: content folder not found (use --content DIR or OSTREL_CONTENT_DIR)\n";
        return 2;
    }
    // The play-through buys, merges and stores as it plays: it never plays on the player's own save unless
    // --data-dir names a folder for it.
    struct RemoveFolder {
        std::filesystem::path path;
        ~RemoveFolder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    } watchFolder;
    if (_simulate && _dataDir.empty()) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "ostrel-watch-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) {
            std::cerr << "ostrel play: no temporary folder for the play-through (check TMPDIR)\n";
            return 2;
        }
        watchFolder.path = pattern;
        _dataDir = pattern;
    }
    if (_simulate && _scene.empty()) _scene = SIMULATION_SCENE;
    DataFolder::Result data = DataFolder::Resolve(_dataDir);
    if (!data.Ok()) {
        std::cerr << "ostrel play: " << data.error << "\n";
        return 2;
    }
    std::optional<InputScript> script;
    if (!_input.empty()) {
        std::vector<std::string> errors;
        script = InputScript::Load(_input, errors);
        if (!script) {
            std::cerr << "ostrel play: the input script has errors:\n";
            for (const std::string& e : errors)
                std::cerr << e << "\n";
            return 2;
        }
    }
    std::vector<std::pair<long long, std::string>> shots;
    std::string shotError;
    if (!FrameShots::Parse(_shotsAt, shots, shotError)) {
        std::cerr << "ostrel play: " << shotError << "\n";
        return 2;
    }
    if (_log) Log::SetEnabled(true);
    Random::InitState(_seed ? *_seed : std::random_device{}());

    // The player's own save store: the game reads and writes the board, money and progress there.
    StoreDatabase::OpenResult store = StoreDatabase::OpenInFolder(data.path);
    if (!store.Ok()) {
        std::cerr << "ostrel play: cannot open the save store in " << data.path.string() << ": "
                  << store.error << "\n";
        return 2;
    }
    if (!store.playerMessage.empty()) {
        std::cerr << "ostrel play: " << store.playerMessage << "\n";
        SaveNoticeView::Pending = store.playerMessage; // and in the window, when the main scene starts
    }
    PlayerPrefs::Bind(store.database.get());
    PublisherSdk::SetDataFolder(data.path);
    struct Unbind {
        ~Unbind() {
            PlayerPrefs::Bind(nullptr);
            PublisherSdk::SetDataFolder({});
        }
    } unbind; // after the engine and everything in it have gone, before the store closes

    Engine engine;
    std::string report = LoadGameContent(engine, content);
    if (!report.empty()) {
        std::cerr << "ostrel play: the content in " << content.string() << " has errors:\n" << report;
        return 2;
    }
    Application::SetPersistentDataPath(data.path);
    // --log keeps the log on in every scene, whatever the application settings switch at start-up.
    if (_log)
        engine.sceneLoaded.Add(
            Event<const std::string&>::Function([](const std::string&) { Log::SetEnabled(true); }));

    options.frames = _bench && _frames <= 0 ? BENCH_FRAMES : _frames;
    options.screenshot = _screenshot;
    options.bench = _bench;
    options.font = _font;
    options.contentRoot = content;
    options.sound = !_mute;
    options.fixedStep = _fixedStep ? 1.0 / 60.0 : 0;
    options.multisamples = std::max(0, _msaa);
    SdlRunner runner(engine);
    std::string error;
    if (!runner.Open(options, error)) {
        std::cerr << "ostrel play: cannot open the game window (" << error << ").\n"
                  << "Without a display the game runs headless: `ostrel battle` fights a battle, and the "
                     "play-through lets the game play its levels by itself.\n";
        return NO_DISPLAY;
    }
    for (const std::string& warning : runner.warnings())
        std::cerr << "ostrel play: " << warning << "\n";
    const size_t warned = runner.warnings().size();

    std::string shown;
    int squads = 0;
    if (!_scene.empty()) {
        if (!engine.LoadSceneNow(_scene)) {
            std::cerr << "ostrel play: the content has no scene \"" << _scene << "\"\n";
            return 2;
        }
        shown = _scene;
    } else if (_bench) {
        // The benchmark's load: the main scene; after the first frame has built the battle, both
        // boards full of squads of nine, fighting.
        if (!engine.LoadSceneNow(MAIN_SCENE)) {
            std::cerr << "ostrel play: the content has no scene \"" << MAIN_SCENE << "\"\n";
            return 2;
        }
        shown = MAIN_SCENE;
        engine.Frame(Time::kFixedStep);
        squads = PlayBench::FillBoardsAndFight(engine);
    } else {
        if (!engine.LoadSceneNow(FIRST_SCENE)) {
            std::cerr << "ostrel play: the content has no scene \"" << FIRST_SCENE << "\"\n";
            return 2;
        }
        shown = FIRST_SCENE;
    }

    HapticsSystem::Get().SetBackend(std::make_unique<SdlHapticsBackend>(runner.rumble()));
    std::optional<InputReplay> replay;
    if (script) replay.emplace(std::move(*script));
    std::optional<FrameShots> pictures;
    if (!shots.empty()) pictures.emplace(std::move(shots));
    int code = runner.Run();
    pictures.reset();
    replay.reset();
    HapticsSystem::Get().SetBackend(std::make_unique<HeadlessHapticsBackend>());
    for (size_t i = warned; i < runner.warnings().size(); ++i)
        std::cerr << "ostrel play: " << runner.warnings()[i] << "\n";

    if (_bench) {
        const GlRenderer::Counts& c = runner.renderer().counts();
        glm::ivec2 size = runner.window().drawableSize();
        std::cout << "bench: " << runner.stats().count() << " frames of " << shown << " at " << size.x << "x"
                  << size.y << " on " << runner.window().rendererName() << "\n"
                  << "bench: " << (squads ? std::to_string(squads) + " squads, " : std::string())
                  << c.scene.models << " models of " << c.scene.parts << " parts, " << c.scene.shadows
                  << " shadows, " << c.scene.particles << " particles, " << c.uiElements
                  << " screen UI elements, " << c.drawCalls << " draw calls a frame\n"
                  << runner.stats().Report();
    }
    return code;
}

} // namespace ostrel

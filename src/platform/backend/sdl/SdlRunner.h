#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/sdl/FrameClock.h"
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/GlRenderer.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlRumble.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/device/Screen.h"

namespace ostrel {

/// How the window runs the game.
struct SdlRunOptions {
    int width = 540;                   ///< window width in points: portrait by default
    int height = 960;                  ///< window height in points
    long long frames = 0;              ///< quit after this many frames; 0 runs until the window closes
    std::filesystem::path screenshot;  ///< write a PNG of the last frame here (empty: none)
    bool bench = false;                ///< no vsync and no pacing: frames as fast as they go, timed
    std::string font;                  ///< font file instead of DejaVu Sans
    std::filesystem::path contentRoot; ///< where sprite texture and sound files are found
    int multisamples =
        SdlWindow::AUTO_SAMPLES; ///< anti-aliasing samples (0 for none); AUTO_SAMPLES: as suits the driver
    bool sound = true;           ///< open the audio device
    double fixedStep = 0;        ///< game seconds per frame whatever the real time; 0: real time
    std::function<void()> firstShown; ///< called once the first frame is on screen (start-up timing)
    bool pageSafeArea = false;        ///< in the browser: the page's safe area, read again on each resize
};

/// Drives an engine in a window: each frame takes SDL's events into the engine's input, runs
/// Engine::Frame with the real elapsed time (clamped by FrameClock; the engine applies the time scale),
/// draws in the render phase, shows the frame and waits for the next one (vsync as
/// Application::vSyncCount asks, and a frame-rate cap at Application::targetFrameRate, 60 when unset).
/// Sound goes to SDL2_mixer when a device opens; screenshots asked through ScreenCapture are written at
/// the end of their frame's render phase. A resolution asked below the window's drawable size is drawn
/// off-screen at that size and stretched over the window (the window itself never changes for it). Destroy
/// the runner before its engine.
class SdlRunner {
public:
    explicit SdlRunner(Engine& engine) : _engine(engine) {}
    ~SdlRunner();
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    /// Opens the window and plugs the backend into the engine; false with the reason when no window
    /// can be opened (no display, no OpenGL ES 3).
    bool Open(const SdlRunOptions& options, std::string& error);
    /// The first half of Open: the window and its renderer only, touching neither the engine nor the
    /// screen, so that the engine's content can load on another thread meanwhile. Open, called next with
    /// the same options, does the rest.
    bool OpenWindow(const SdlRunOptions& options, std::string& error);
    /// Runs frames until the window closes or the frame count is reached; returns 0, or 1 when the
    /// final screenshot could not be written.
    int Run();
    /// One frame of Run, for a caller whose own loop drives the frames (the browser's); false once the
    /// loop should end (window closed, frame count reached). Call Finish after the last.
    bool Step();
    /// What Run does after its last frame: the final screenshot; returns Run's exit code.
    int Finish();
    /// Asks the loop to end after the current frame.
    void Quit() { _quit = true; }

    /// Logic and render times of every frame run so far.
    const FrameStats& stats() const { return _stats; }
    /// The renderer (what the last frame drew).
    const GlRenderer& renderer() const { return _renderer; }
    /// The window.
    const SdlWindow& window() const { return _window; }
    /// The size the game is drawn at: the window's drawable size, or less after the game asked for a
    /// lower resolution (then stretched over the window).
    glm::ivec2 renderSize() const;
    /// The machine's rumble device, for a haptics backend; looked for once the first frame is shown.
    SdlRumble& rumble() { return _rumble; }
    /// Things that work less well than they could (no sound device, no font), one line each.
    const std::vector<std::string>& warnings() const { return _warnings; }
    /// Frames run so far.
    long long frames() const { return _frames; }

private:
    void OpenSound();
    void ReadPageSafeArea();
    void PumpEvents();
    void RenderPhase();
    void RenderFrame();
    void ApplyResolution(const Screen::Request& request);
    bool WriteScreenshot(const std::filesystem::path& path);
    static double Now();

    Engine& _engine;
    SdlRunOptions _options;
    SdlWindow _window;
    GlRenderer _renderer;
    SdlInput _input;
    SdlRumble _rumble;
    FrameClock _clock;
    FrameStats _stats;
    std::vector<std::string> _warnings;
    int _phaseId = 0;
    bool _windowOpen = false;
    bool _open = false;
    bool _quit = false;
    bool _minimized = false;
    bool _soundPending = false; // the browser's sound device waits for the first tap
    bool _captureFinal = false;
    bool _finalWritten = false;
    bool _finalFailed = false;
    int _swapInterval = -1;
    long long _frames = 0;
    double _renderSeconds = 0;
    float _renderScale = 1; // render width over drawable width; below 1 once a lower resolution was asked
};

} // namespace ostrel

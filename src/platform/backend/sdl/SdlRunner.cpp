/*
 * Joins the window, renderer, input, sound and frame timing to an engine and runs its frames. Open
 * registers a render-phase handler, so Step's call of Engine::Frame comes back into RenderPhase,
 * which draws and writes screenshots before Step swaps the buffers. Resolution requests arrive
 * through the Screen applier and set _renderScale, from which renderSize gives drawing, input and
 * screenshots one common size. Run is a paced loop around Step, and Finish settles the exit code.
 */
#include "platform/backend/sdl/SdlRunner.h"

#include <SDL2/SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/render/ScreenCapture.h"

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/WebPage.h"
#endif

namespace ostrel {

namespace {
constexpr int DEFAULT_FRAME_RATE = 60;
}

// Seconds from an arbitrary start, so only differences mean anything. The counter's frequency does
// not change while running and is read once.
double SdlRunner::Now() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

SdlRunner::~SdlRunner() {
    if (!_open) return;
    // The phase handler and the applier both capture this runner, so they must be gone before it
    // is.
    _engine.RemovePhaseHandler(_phaseId);
    Screen::SetApplier({});
    // The mixer must close while SDL still runs: hand sound back to the recorder first.
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetBackend(std::make_unique<HeadlessAudioBackend>());
}

bool SdlRunner::OpenWindow(const SdlRunOptions& options, std::string& error) {
    _options = options;
    SdlWindow::Options window;
    window.width = options.width;
    window.height = options.height;
    window.multisamples = options.multisamples;
    if (!_window.Open(window, error)) return false;
    // Needs the GL context that the window has just made. On failure the window is closed again,
    // so a later attempt starts afresh.
    if (!_renderer.Init(FontFinder::Find(options.font, FontFinder::SearchFolders()), options.contentRoot,
                        error)) {
        _window.Close();
        return false;
    }
    if (!_renderer.textWarning().empty())
        _warnings.push_back("texts will not show: " + _renderer.textWarning());
    Log::Info("Window: " + _window.rendererName() + ", " + std::to_string(_window.multisamples()) +
              "x anti-aliasing");
    _windowOpen = true;
    return true;
}

bool SdlRunner::Open(const SdlRunOptions& options, std::string& error) {
    // A window already opened by OpenWindow is kept, so this may finish the work on the engine's
    // side only.
    if (!_windowOpen && !OpenWindow(options, error)) return false;
    _options = options;
    _open = true;

    glm::ivec2 size = _window.drawableSize();
    Screen::SetSize(size.x, size.y);
#ifdef __EMSCRIPTEN__
    // In the browser the game's display is its canvas, in device pixels.
    Screen::SetDisplayResolution({size.x, size.y, 60});
#else
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0)
        Screen::SetDisplayResolution({mode.w, mode.h, mode.refresh_rate});
#endif
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
    Screen::SetApplier([this](const Screen::Request& r) { ApplyResolution(r); });

#ifdef __EMSCRIPTEN__
    // A browser lets sound start only after a gesture: the device opens at the first tap (Step).
    _soundPending = options.sound;
#else
    if (options.sound) OpenSound();
#endif
    ReadPageSafeArea();
    _phaseId = _engine.AddPhaseHandler(FramePhase::Render, [this] { RenderPhase(); });
    return true;
}

void SdlRunner::ReadPageSafeArea() {
#ifdef __EMSCRIPTEN__
    // The page gives its insets in CSS pixels, the window's units; the screen counts render pixels.
    const glm::ivec2 window = _window.windowSize();
    if (!_options.pageSafeArea || window.x <= 0) return;
    // Render pixels per CSS pixel: a 400-wide window drawn at 1200 gives 3, so an inset of 20
    // becomes 60.
    const float scale = static_cast<float>(renderSize().x) / static_cast<float>(window.x);
    const WebPage::Insets page = WebPage::SafeArea();
    Screen::Insets insets;
    insets.left = page.left * scale;
    insets.right = page.right * scale;
    insets.top = page.top * scale;
    insets.bottom = page.bottom * scale;
    Screen::SetSafeAreaInsets(insets);
#endif
}

// Failure is not fatal: the audio system keeps the backend it had, and the reason goes into the
// warnings.
void SdlRunner::OpenSound() {
    std::string why;
    if (auto mixer = SdlAudioBackend::Open(why, _options.contentRoot))
        AudioSystem::Get().SetBackend(std::move(mixer));
    else
        _warnings.push_back("no sound: " + why);
}

void SdlRunner::ApplyResolution(const Screen::Request& request) {
    glm::ivec2 drawable = _window.drawableSize();
    if (request.width <= 0 || request.height <= 0) return;
    // Only the width decides. At or above the drawable width the game is drawn at full size again
    // and the window is asked for the new size.
    if (request.width >= drawable.x) {
        _renderScale = 1;
        _window.Request(request.width, request.height, request.fullScreen);
        return;
    }
    // A desktop window keeps its size and never goes full screen for this: the game is drawn at the
    // lower resolution off-screen and stretched over the window.
    _renderScale = static_cast<float>(request.width) / static_cast<float>(drawable.x);
    // The height follows the window's shape, not the request: 720 asked on a 1080 x 1920 drawable
    // gives a scale of 2/3 and 720 x 1280. The insets are counted in render pixels, so they are
    // read again after the change.
    glm::ivec2 size = renderSize();
    Screen::SetSize(size.x, size.y);
    ReadPageSafeArea();
}

glm::ivec2 SdlRunner::renderSize() const {
    glm::ivec2 drawable = _window.drawableSize();
    if (_renderScale >= 1) return drawable;
    // Rounding could bring a thin side to zero, so each side is at least one pixel: 1000 x 3 at
    // 0.1 gives 100 x 1.
    return glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(drawable) * _renderScale)));
}

void SdlRunner::PumpEvents() {
    SDL_Event e;
    // Pointer positions are converted with these sizes. A resize updates them inside the loop, so
    // events queued behind it are mapped to the new picture.
    glm::vec2 window(_window.windowSize()), drawable(renderSize());
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            _quit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                glm::ivec2 size = renderSize();
                Screen::SetSize(size.x, size.y);
#ifdef __EMSCRIPTEN__
                const glm::ivec2 canvas = _window.drawableSize(); // resized or turned
                Screen::SetDisplayResolution({canvas.x, canvas.y, 60});
                ReadPageSafeArea();
#endif
                Screen::SetFullScreen((SDL_GetWindowFlags(_window.handle()) & SDL_WINDOW_FULLSCREEN) != 0);
                window = glm::vec2(_window.windowSize());
                drawable = glm::vec2(size);
                break;
            }
            case SDL_WINDOWEVENT_MINIMIZED:
                _minimized = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                _minimized = false;
                break;
            default:
                break;
            }
        } else {
            _input.Handle(e, window, drawable);
        }
    }
}

void SdlRunner::RenderPhase() {
    double start = Now();
    RenderFrame();
    for (const std::string& path : ScreenCapture::TakePending())
        if (!WriteScreenshot(path)) Log::Error("screenshot " + path + " could not be written");
    // The last picture is read here, before the swap, because the back buffer's contents cannot be
    // relied on afterwards. It is marked as written even on failure, so Finish reports the failure
    // and does not try again.
    if (_captureFinal) {
        _finalWritten = true;
        _finalFailed = !WriteScreenshot(_options.screenshot);
    }
    // Screenshot writing is included, so Step does not count it as game logic.
    _renderSeconds += Now() - start;
}

void SdlRunner::RenderFrame() {
    glm::ivec2 size = renderSize(), drawable = _window.drawableSize();
    if (size == drawable)
        _renderer.Render(size.x, size.y);
    else
        _renderer.RenderScaled(size.x, size.y, drawable.x, drawable.y, _window.multisamples());
}

bool SdlRunner::WriteScreenshot(const std::filesystem::path& path) {
    glm::ivec2 size = renderSize();
    std::string error;
    if (PngFile::Write(path, _renderer.ReadPixels(size.x, size.y), error)) return true;
    _warnings.push_back("screenshot " + path.string() + ": " + error);
    return false;
}

int SdlRunner::Run() {
    if (!_open) return 1;
    while (!_quit) {
        const double frameStart = Now();
        if (!Step()) break;
        if (!_options.bench) {
            int rate =
                Application::targetFrameRate() > 0 ? Application::targetFrameRate() : DEFAULT_FRAME_RATE;
            double wait = FrameClock::WaitFor(frameStart, Now(), rate);
            // Remainders of half a millisecond or less are not slept. The cast cuts 7.9 ms to 7,
            // so the delay asked for is not longer than the time left.
            if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return Finish();
}

bool SdlRunner::Step() {
    if (!_open || _quit) return false;
    const double frameStart = Now();
    PumpEvents();
    if (_quit) return false;
#ifdef __EMSCRIPTEN__
    if (_soundPending && WebPage::Tapped()) {
        // Cleared before opening, so a device that fails is not tried again on every frame.
        _soundPending = false;
        OpenSound();
    }
#else
    // A browser stops calling frames of a hidden page by itself.
    if (_minimized && !Application::runInBackground()) {
        // Sleeps until an event comes or 100 ms pass, instead of spinning. With a null pointer SDL
        // leaves the event queued for the next PumpEvents. No frame is run or counted.
        SDL_WaitEventTimeout(nullptr, 100);
        _clock.Tick(Now()); // the paused time is no step
        return true;
    }
#endif
    int interval = _options.bench ? 0 : Application::vSyncCount();
    // The stored interval starts at -1, so a first value of 0 or 1 is passed on; after that the
    // window is told only of changes.
    if (interval != _swapInterval) {
        _window.SetSwapInterval(interval);
        _swapInterval = interval;
    }

    _renderSeconds = 0;
    // With 300 frames asked for, this is true when _frames is 299. A run without a limit cannot
    // know its last frame, so Finish takes that picture.
    _captureFinal = !_options.screenshot.empty() && _options.frames > 0 && _frames + 1 == _options.frames;
    const double step = _clock.Tick(frameStart);
    _engine.Frame(_options.fixedStep > 0 ? _options.fixedStep : step);
    const double frameEnd = Now();
    _window.Swap();
    const double shown = Now();
    // Engine::Frame contains the render phase, so that part is moved over: a 10 ms frame with 6 ms
    // of rendering and a 2 ms swap counts as 4 ms of logic and 8 ms of rendering.
    _stats.Add(frameEnd - frameStart - _renderSeconds, _renderSeconds + (shown - frameEnd));
    if (_frames == 0) {
        if (_options.firstShown) _options.firstShown();
        // Game controllers are looked for once the first frame is up: nothing in it needs them.
        _rumble.Open();
    }
    ++_frames;
    return !(_options.frames > 0 && _frames >= _options.frames);
}

int SdlRunner::Finish() {
    // Closed before the frame count: the picture is the scene as it stands.
    if (!_options.screenshot.empty() && !_finalWritten) {
        // Draws the scene once more, since the swap may have discarded the picture shown last.
        RenderFrame();
        _finalFailed = !WriteScreenshot(_options.screenshot);
    }
    return _finalFailed ? 1 : 0;
}

} // namespace ostrel
